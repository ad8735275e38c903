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
};

} // namespace host
