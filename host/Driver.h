// The one driver of the game on the desktop, behind interactive play, scripts, journeys and the gallery: it opens the
// surface, starts the built-in sandbox, stands in for the Java side, launches the application delegate and runs the
// frames, and it taps, drags, types, reads the visible tree and takes pictures as a player's hands and eyes would.
#pragma once

#include "host/Options.h"

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {
class Application;
class Node;
class Scene;
class SteppedClock;
} // namespace engine

namespace sandbox {
class Server;
}

namespace host {

class JavaSide;
class Window;

class Driver {
public:
    /// How long `waitFor` waits when the script names no time.
    static constexpr double kDefaultWaitForSeconds = 10;
    /// The length of a frame until the game sets its own interval.
    static constexpr double kDefaultFrameInterval = 1.0 / 48;
    /// How long a restart lets the game's sign-out run before it ends the game.
    static constexpr double kSignOutSeconds = 1;
    /// The longest that a frame waits in real time for the game to settle.
    static constexpr double kSettleSeconds = 10;
    /// Looks in a row that must find the game quiet: what one look saw in passing between two threads, the next
    /// finds under way.
    static constexpr int kQuietLooks = 2;

    explicit Driver(Options options);
    /// Ends cleanly: the game, the director, the HTTP and audio threads, the settings (saved), the sandbox (saved).
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Checks the content, opens the surface, starts the sandbox and launches the game. False with `error()`.
    bool start();
    const std::string& error() const { return m_error; }
    const Options& options() const { return m_options; }

    // --- time ----------------------------------------------------------------------------------------------

    /// One frame: window events, what the Java side posts, the engine's loop, the sandbox's timers.
    void frame();
    /// Called after the engine's loop of every frame, however the frame was run (a benchmark times them all so).
    void setFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }
    /// Runs frames for this long: stepped time counts frames, real time waits for the clock.
    void wait(double seconds);
    /// Runs frames until a visible node answers to `name`; false when the time ran out first.
    bool waitFor(std::string_view name, double seconds = kDefaultWaitForSeconds);
    /// Runs frames until `done` answers true; false when the time ran out first.
    bool runUntil(const std::function<bool()>& done, double seconds);
    bool isStepped() const { return m_options.steppedTime(); }
    /// The game, the window or a signal (`installEndSignals`) asked to end.
    bool isEnded() const;
    /// Interactive play: real-time frames until the window closes or the game ends; the exit status.
    int runInteractive();
    /// From now on (and over restarts) every frame ends by letting the game settle, within a bound: the work that
    /// runs away from the main thread has handed its result over, the game's link and the built-in sandbox have
    /// nothing in flight (every request read and answered, every reply read), and the sandbox's timers run only on
    /// the stepped clock's seconds. What is on the screen then depends only on the frames and the clock's steps, so
    /// that a stepped run plays the same way each time. A player's run never settles.
    void setSettling(bool on);
    bool isSettling() const { return m_settling; }
    /// The settles that ran out of time before the game was quiet.
    long settleTimeouts() const { return m_settleTimeouts; }
    /// Moves the clock on by this much at once, with no frames between, as a device that slept; stepped time only.
    bool jump(double seconds, std::string* why = nullptr);
    /// The app goes to the background for this long, with no frames, and comes back.
    void background(double seconds);
    /// Ends the game and starts it again on the same profile, as a player's next start: the settings, the sandbox's
    /// save and the clock carry over. False, with why, once a signal has asked the program to end.
    bool restart(std::string* why = nullptr);

    // --- what is on the screen -----------------------------------------------------------------------------

    engine::Scene* scene() const;
    /// The visible node a finger would meet for this class, name or path, or null.
    engine::Node* find(std::string_view name) const;
    nlohmann::json tree() const;
    /// Draws the current frame and reads it back.
    engine::Image screenshot();
    bool saveScreenshot(const std::string& path, std::string* why = nullptr);
    bool saveTree(const std::string& path, std::string* why = nullptr) const;
    /// The screen's size in design points.
    engine::Size screenSize() const;

    // --- a player's hands ----------------------------------------------------------------------------------

    /// Taps the middle of the named visible node; false, with why, when there is none.
    bool tap(std::string_view name, std::string* why = nullptr);
    /// Taps a point in design points from the bottom left.
    void tapAt(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to);
    /// Types into whatever holds the keyboard; a line break is the return key.
    void type(std::string_view text);
    /// The back key; answers whether anything heard it.
    bool back();
    /// Two fingers moving apart (factor above 1) or together around a point, as the mouse wheel does.
    void pinch(engine::Vec2 centre, float factor);

    // --- the network -----------------------------------------------------------------------------------------

    enum class Side { Server, Client };
    /// Drops the links as a lost network would: the sandbox closes its ends (Server), or the device's own sockets
    /// are shut (Client). False, with why, when the server side is asked of a run with no built-in sandbox.
    bool dropLink(Side side, std::string* why = nullptr);

    // --- the parts -----------------------------------------------------------------------------------------

    /// The built-in sandbox, or null on a run with --config-url.
    sandbox::Server* server() const { return m_server.get(); }
    JavaSide& javaSide() const { return *m_javaSide; }
    Window& window() const { return *m_window; }
    /// What makes a scripted run, a journey or the gallery fail: the content gaps recorded, and the sandbox's unknown
    /// requests and content gaps. Empty on a clean run.
    std::vector<std::string> problems() const;

    /// For the tests of random play and its replays: a problem is reported once a visible node answers to `name`
    /// (empty: never), as a fault planted where a run can reach it.
    void setPlantedFault(std::string name) { m_plantedFault = std::move(name); }

    /// Handles one window event as the player's input (public for the interactive loop and its tests).
    void handleEvent(const SDL_Event& event);

private:
    bool checkContent();
    bool startSandbox();
    void installJavaSide();
    bool launch();
    void shutdown();
    void enterBackground();
    void enterForeground();
    engine::Vec2 toDesign(int windowX, int windowY) const;
    void touch(int phase, int id, engine::Vec2 point);
    void pasteClipboard();
    /// Waits until the game is quiet (see `setSettling`), or only the built-in sandbox, within `kSettleSeconds` of
    /// real time.
    void settle(bool sandboxOnly = false);
    void runFrame();
    /// While it lives, a settling run's gate is shut; it settles as it goes. Around every frame, and around the
    /// input and the app's moves that reach the game between frames.
    class Alone;
    bool isQuiet() const;

    Options m_options;
    std::string m_error;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<sandbox::Server> m_server;
    JavaSide* m_javaSide = nullptr; // owned by the engine's bridge slot
    std::unique_ptr<engine::Application> m_application;
    engine::SteppedClock* m_steppedClock = nullptr; // owned by the engine's clock slot
    std::shared_ptr<std::atomic<int64_t>> m_sandboxNow;
    double m_lastTick = 0;
    std::function<void()> m_frameHook;
    bool m_started = false;
    bool m_background = false;
    bool m_mouseDown = false;
    bool m_quit = false;
    bool m_settling = false;
    /// How deep the current `Alone`s are nested.
    int m_alone = 0;
    long m_settleTimeouts = 0;
    std::string m_plantedFault;
    bool m_plantedFaultMet = false;
};

} // namespace host
