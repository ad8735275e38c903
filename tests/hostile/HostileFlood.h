// A flood of hostile server messages into a signed-in game: the forge's frames reach the game's own message handler
// (most straight from the frame loop, some over the real link from the sandbox), a few every frame, while a watchdog
// checks that frames keep coming and each message is handled within a bound, and the resident size stays bounded.
// Whatever goes wrong is reported with the seed and the messages that came last, so that a run can be repeated.
#pragma once

#include "sandbox/hostile/HostileForge.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {
class Driver;
}

namespace hostile {

struct FloodSettings {
    uint64_t seed = 1;
    uint64_t messages = 1000;
    /// Messages handed to the handler in each frame.
    int perFrame = 8;
    /// One message in this many goes over the real link instead.
    int wireEvery = 10;
    /// A message handled, or a frame run, for longer than this is a fault.
    double messageBoundSeconds = 5;
    double frameBoundSeconds = 30;
    /// No frame for this long is a hang: the watchdog reports and ends the process.
    double hangSeconds = 120;
    /// A resident size above this is a fault.
    size_t residentLimitMb = 6000;
    /// Frames between two calls of the state keeper.
    int keepEvery = 40;
    /// A session-ending id is kept once in this many of its draws (1: every time, a flood aimed at the sign-in).
    uint64_t disruptiveOdds = sandbox::hostile::Forge::kDisruptiveOdds;
    /// Frames sent ahead of the forge's, in order (a regression case's own); they count among the messages.
    std::vector<sandbox::hostile::Shot> opening;
};

struct FloodFigures {
    uint64_t messages = 0;
    uint64_t byWire = 0;
    /// Batches cut short because the link had closed: what they still held belonged to a session that had ended.
    uint64_t cutBatches = 0;
    size_t ids = 0;
    double seconds = 0;
    size_t peakResidentMb = 0;
    int keeps = 0;
};

class Flood {
public:
    /// `keepState` is called now and then between frames, and at once when the game has left the state: it brings
    /// the game back to the state under test (signed in again, windows reopened, the scene entered again) and answers
    /// false when it cannot: the flood then ends early.
    Flood(host::Driver& driver, FloodSettings settings, std::function<bool()> keepState);
    ~Flood();
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    /// Sends the messages; the faults found, each with the seed and the message that met it.
    std::vector<std::string> run();
    const FloodFigures& figures() const { return m_figures; }
    /// The flood ended early: the state under test was lost and could not be brought back.
    bool lostState() const { return m_lostState; }
    /// The messages that came last before the game last left the state, for the report of a lost state.
    const std::string& leftStateAfter() const { return m_leftStateAfter; }
    /// A cheap look, after every frame, whether the game is still in the state under test; when it is not, the
    /// keeper is called before the next messages.
    void watchState(std::function<bool()> inState) { m_inState = std::move(inState); }
    /// Environment settings over the defaults: RV_HOSTILE_SEED, RV_HOSTILE_MESSAGES, RV_HOSTILE_PER_FRAME,
    /// RV_HOSTILE_DISRUPTIVE_ODDS.
    static FloodSettings fromEnvironment(FloodSettings defaults);
    /// The process's resident size.
    static size_t residentMb();

private:
    void deliver(const sandbox::hostile::Shot& shot, uint64_t number);
    void frame();
    void remember(const sandbox::hostile::Shot& shot, uint64_t number);
    std::string recentReport() const;
    void watch();
    static void onDeath();

    host::Driver& m_driver;
    FloodSettings m_settings;
    std::function<bool()> m_keepState;
    sandbox::hostile::Forge m_forge;
    FloodFigures m_figures;
    std::vector<std::string> m_faults;
    bool m_lostState = false;
    std::function<bool()> m_inState;
    std::string m_leftStateAfter;

    /// What the sandbox sent, for replays; filled on the sandbox's thread.
    mutable std::mutex m_sentMutex;
    std::vector<sandbox::hostile::SentFrame> m_sent;
    size_t m_sentNext = 0;

    /// The last messages, for the report of a crash or a hang.
    mutable std::mutex m_recentMutex;
    std::vector<std::pair<uint64_t, sandbox::hostile::Shot>> m_recent;
    size_t m_recentNext = 0;

    std::atomic<int64_t> m_beatMs = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_watchdog;
};

} // namespace hostile
