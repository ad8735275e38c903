// The one source of time: wall time, monotonic time and the frame step. Replaceable, with a stepped form for tests.
#pragma once

#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the Unix epoch.
    virtual double wallSeconds() const;
    /// Seconds from an arbitrary start; never goes back.
    virtual double monotonicSeconds() const;
    /// Called by the director at the start of every frame.
    virtual void onFrame() {}
    /// True when time only moves by steps (no waiting on real time).
    virtual bool isStepped() const { return false; }

    static Clock& get();
    /// Installs a clock; null restores the real one.
    static void set(std::unique_ptr<Clock> clock);
};

/// Time that moves only when told: by `advance`, and by the frame step at every frame.
class SteppedClock : public Clock {
public:
    static constexpr double kDefaultFrameStep = 1.0 / 60;
    static constexpr double kDefaultWallStart = 1'700'000'000;

    double wallSeconds() const override { return m_wallStart + m_elapsed; }
    double monotonicSeconds() const override { return m_elapsed; }
    void onFrame() override { m_elapsed += m_frameStep; }
    bool isStepped() const override { return true; }

    void advance(double seconds) { m_elapsed += seconds; }
    void setFrameStep(double seconds) { m_frameStep = seconds; }
    double getFrameStep() const { return m_frameStep; }
    void setWallStart(double seconds) { m_wallStart = seconds; }

private:
    double m_elapsed = 0;
    double m_frameStep = kDefaultFrameStep;
    double m_wallStart = kDefaultWallStart;
};

} // namespace engine
