#pragma once
// The troop-building controller: capacities of the troop buildings and the hospital's healing time.

class ForcesController {
public:
    static ForcesController* getInstance();

    /// Whole seconds of world time at which the running healing ends.
    void setHandleFinishTime(int seconds) { m_handleFinishTime = seconds; }
    int getHandleFinishTime() const { return m_handleFinishTime; }

private:
    ForcesController() = default;

    int m_handleFinishTime = 0;
};
