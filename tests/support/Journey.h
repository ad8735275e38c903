// The fixture of every journey: the real game, headless, on a fresh profile with the in-process sandbox on free
// ports, in stepped time, every frame settled (`host::Driver::setSettling`). A journey fails when a content gap was
// recorded or the sandbox met a request it does not know, and names them.
#pragma once

#include "host/Driver.h"
#include "host/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sandbox {
class Server;
}

namespace journey {

class Journey : public ::testing::Test {
public:
    /// The built content: the build's when it has been built, else an empty folder.
    static std::string contentDir();
    /// The build folder: $RV_BUILD_DIR, else the one that holds this test program.
    static std::filesystem::path buildDir();

protected:
    static constexpr double kLoginSeconds = 60;

    void SetUp() override;
    void TearDown() override;

    /// The options of the run; a journey changes them before `SetUp` runs the game (in its constructor).
    host::Options options;

    host::Driver& player() { return *m_driver; }
    sandbox::Server& server();
    /// A fresh folder of this test, removed at the end.
    const std::filesystem::path& scratch() const { return m_scratch; }
    /// Ends the game cleanly and starts it again on the same profile, as a player's second start: what the game
    /// kept in memory goes, and the settings, the sandbox's save and the clock carry over.
    void restart();
    /// On the loading screen: waits for its sign-in button and for the configuration that the button needs (a press
    /// before it has arrived only asks for it again), then presses the button, unless the game has hidden it to sign
    /// in by itself. False, with the reason in `why`, if either does not come within `seconds`.
    bool tapLogin(std::string* why = nullptr, double seconds = kLoginSeconds);
    /// Moves the clock (the game's and the sandbox's) on a few seconds at a time, with a moment of frames after each
    /// step, until `done` answers true or `seconds` of the clock have passed: what the sandbox does on its clock (a
    /// march that arrives, a neighbour who sets out) comes without the frames of all that time. False when the time
    /// ran out first.
    bool skipUntil(const std::function<bool()>& done, double seconds);
    /// Waits for the intake and then for the city that replaces the loading scene: the switch clears the popup
    /// stack, so a window opened before it is gone with its reply. False if either does not come within `seconds`.
    bool untilSignedIn(double seconds);
    /// Each journey checks the gaps at its end; one that provokes a gap on purpose forgets them.
    void forgetProblems();

private:
    /// A new game on the options, every frame of it settled from the start.
    void startGame();
    /// What the game and the sandbox met that a journey fails on.
    void reportProblems();

    std::filesystem::path m_scratch;
    std::unique_ptr<host::Driver> m_driver;
};

} // namespace journey
