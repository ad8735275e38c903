// Runs the frame loop: the main-thread queue, the scheduler, the draw and the swap. Owns the renderer.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextInputDispatcher;
class TouchDispatcher;

// Made and destroyed by the input module; the engine's weak defaults make none.
TouchDispatcher* createTouchDispatcher();
void destroyTouchDispatcher(TouchDispatcher* dispatcher);
KeypadDispatcher* createKeypadDispatcher();
void destroyKeypadDispatcher(KeypadDispatcher* dispatcher);
TextInputDispatcher* createTextInputDispatcher();
void destroyTextInputDispatcher(TextInputDispatcher* dispatcher);

class Director {
public:
    /// The game is laid out on a fixed width; the height follows the window's aspect.
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 852;
    static constexpr double kDefaultFrameInterval = 1.0 / 60;
    /// A longer pause (a debugger, a stalled host) counts as one frame of this length.
    static constexpr double kMaxFrameDelta = 0.25;

    static Director& getInstance();
    /// Destroys the director's scenes, dispatchers and renderer (tests, shutdown); the next getInstance makes anew.
    static void destroyInstance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Takes the host's view; the design size follows from its frame size. Needs a current GL context.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }

    // --- scenes
    // -------------------------------------------------------------------------------------------------------

    void runWithScene(Scene* scene);
    /// Takes effect at the start of the next frame.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene.get(); }

    // --- the loop
    // -----------------------------------------------------------------------------------------------------

    /// One frame: the main-thread queue, the scheduler with the frame delta, visit and draw, swap, autorelease drain.
    void mainLoop();
    /// Skips the draw (for headless runs that only want pictures now and then); timing and updates still run.
    void setDrawingEnabled(bool enabled) { m_drawingEnabled = enabled; }
    bool isDrawingEnabled() const { return m_drawingEnabled; }
    /// Draws the running scene into the current frame buffer without swapping (for screenshots).
    void drawScene();
    void setAnimationInterval(double seconds) { m_frameInterval = seconds; }
    double getAnimationInterval() const { return m_frameInterval; }
    float getDeltaTime() const { return m_deltaTime; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    /// Where the wall-clock time of the last `mainLoop` went, when timed: the loop whole, and its visit, draw and swap.
    struct FrameTimes {
        double loopSeconds = 0;
        double drawSeconds = 0;
    };
    /// Measures each loop into `getLastFrameTimes` (for benchmarks); off by default.
    void setFrameTiming(bool enabled) { m_frameTiming = enabled; }
    const FrameTimes& getLastFrameTimes() const { return m_lastFrameTimes; }
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Ends the loop at the end of the frame; the host checks it.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // --- sizes
    // --------------------------------------------------------------------------------------------------------

    /// The design size: 640 wide, as high as the window's aspect asks.
    const Size& getWinSize() const { return m_winSize; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return m_winSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// Pixels per design point.
    float getContentScaleFactor() const { return m_contentScale; }
    /// A window location (pixels, y down) in design points (y up), and back.
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    /// Re-reads the frame size after the host resized its window.
    void onFrameSizeChanged();
    /// The projection from design points to clip space.
    const Mat4& getProjection() const { return m_projection; }

    // --- services
    // -----------------------------------------------------------------------------------------------------

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    /// Null until the renderer exists (a GL view has been set).
    Renderer* getRenderer() const { return m_renderer.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }
    TextInputDispatcher* getTextInputDispatcher() const { return m_textInputDispatcher.get(); }

private:
    struct TouchDeleter {
        void operator()(TouchDispatcher* d) const { destroyTouchDispatcher(d); }
    };
    struct KeypadDeleter {
        void operator()(KeypadDispatcher* d) const { destroyKeypadDispatcher(d); }
    };
    struct TextInputDeleter {
        void operator()(TextInputDispatcher* d) const { destroyTextInputDispatcher(d); }
    };

    void setNextScene();
    void updateProjection();

    GLView* m_view = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TouchDispatcher, TouchDeleter> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher, KeypadDeleter> m_keypadDispatcher;
    std::unique_ptr<TextInputDispatcher, TextInputDeleter> m_textInputDispatcher;

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_popPending = false;

    Size m_winSize{kDesignWidth, kDesignHeight};
    float m_contentScale = 1;
    Mat4 m_projection{1.0f};
    double m_frameInterval = kDefaultFrameInterval;
    double m_lastFrameTime = -1;
    float m_deltaTime = 0;
    uint64_t m_totalFrames = 0;
    bool m_paused = false;
    bool m_ended = false;
    bool m_drawingEnabled = true;
    bool m_frameTiming = false;
    FrameTimes m_lastFrameTimes;
};

} // namespace engine
