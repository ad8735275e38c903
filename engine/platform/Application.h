// The application delegate: the game's side of start-up, backgrounding and return. The host (on the desktop) or the
// app's JNI entry (on the phone) makes the one delegate and calls it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class GLView;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The delegate alive now, or null.
    static Application* getInstance();

    /// Called once the drawing surface exists: the game sets the view on the director and shows its first scene.
    /// False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (minimised, another app in front).
    virtual void applicationDidEnterBackground() = 0;
    /// The app came back to the front.
    virtual void applicationWillEnterForeground() = 0;

    /// The surface the host made, for the launch hook to hand to the director.
    GLView* getGLView() const { return m_view; }
    void setGLView(GLView* view) { m_view = view; }

    /// A value the program was started with that takes the place of a setting of the build (for example "configUrl"
    /// on the desktop); `fallback` when none was given.
    std::string getLaunchOption(std::string_view key, std::string_view fallback = {}) const;
    void setLaunchOption(std::string key, std::string value);

private:
    GLView* m_view = nullptr;
    std::map<std::string, std::string, std::less<>> m_launchOptions;
};

/// Made by the game: its application delegate. The engine's weak default makes none, and a host then runs without
/// the game.
Application* createApplication();

} // namespace engine
