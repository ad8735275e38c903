/*
 * Drives the game frame by frame and decides which scene runs. mainLoop works out the time step,
 * drains the main-thread queue, updates actions and scheduled calls, switches scenes if asked,
 * then draws and empties the autorelease pool. While a scene is running, replaceScene, pushScene
 * and popScene leave the switch itself to setNextScene, which the loop calls at one fixed point. A
 * view has to be set before anything is drawn; its frame size fixes the design height and the
 * pixel scale, on which the projection and the coordinate conversions rest.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/text/LabelTTF.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>

namespace engine {

// The input module defines these; without it the director has no dispatchers.
__attribute__((weak)) TouchDispatcher* createTouchDispatcher()
{
    return nullptr;
}
__attribute__((weak)) void destroyTouchDispatcher(TouchDispatcher*) {}
__attribute__((weak)) KeypadDispatcher* createKeypadDispatcher()
{
    return nullptr;
}
__attribute__((weak)) void destroyKeypadDispatcher(KeypadDispatcher*) {}
__attribute__((weak)) TextInputDispatcher* createTextInputDispatcher()
{
    return nullptr;
}
__attribute__((weak)) void destroyTextInputDispatcher(TextInputDispatcher*) {}

namespace {
/// Near and far planes of the projection: enough for the z a node may carry.
constexpr float kDepthRange = 1024;
} // namespace

Director& Director::getInstance()
{
    // Never destroyed: nodes that outlive main still reach their scheduler.
    static Director* director = new Director();
    return *director;
}

// Puts the director back to its starting state; the object itself stays, since getInstance keeps
// its pointer. The running scene leaves first, while the actions and scheduled calls are still in
// place for its callbacks, and the renderer goes only after the pool has let go of its objects.
void Director::destroyInstance()
{
    Director& d = getInstance();
    if (d.m_runningScene) {
        RefPtr<Scene> scene = d.m_runningScene;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    d.m_runningScene.reset();
    d.m_nextScene.reset();
    // Scenes on the stack have had their exit calls already, so only cleanup is left.
    for (auto& scene : d.m_sceneStack)
        if (scene)
            scene->cleanup();
    d.m_sceneStack.clear();
    d.m_popPending = false;
    d.m_actionManager->removeAllActions();
    d.m_scheduler->unscheduleAll();
    // No worker of the engine outlives its director: a thread still running at exit races the leak check.
    TextureCache::getInstance().stopAsyncLoads();
    AutoreleasePool::current().clear();
    // The textures that labels share go with the GL context.
    LabelTTF::clearTextureCache();
    d.m_renderer.reset();
    ShaderCache::getInstance().reset();
    d.m_view = nullptr;
    d.m_paused = false;
    d.m_ended = false;
    d.m_drawingEnabled = true;
    d.m_lastFrameTime = -1;
    d.m_totalFrames = 0;
    d.m_deltaTime = 0;
    d.m_frameInterval = kDefaultFrameInterval;
    d.m_scheduler->setTimeScale(1);
    d.m_winSize = {kDesignWidth, kDesignHeight};
    d.m_contentScale = 1;
    d.updateProjection();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(createTouchDispatcher()), m_keypadDispatcher(createKeypadDispatcher()),
      m_textInputDispatcher(createTextInputDispatcher())
{
    updateProjection();
}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view)
{
    m_view = view;
    // Without a view mainLoop goes on updating and skips the draw.
    if (!view) {
        m_renderer.reset();
        return;
    }
    onFrameSizeChanged();
    if (!m_renderer) {
        auto renderer = std::make_unique<Renderer>();
        if (renderer->init())
            m_renderer = std::move(renderer);
        else
            logError("Director: the renderer could not start; nothing will be drawn");
    }
}

void Director::onFrameSizeChanged()
{
    if (!m_view)
        return;
    const Size frame = m_view->getFrameSize();
    // An empty frame keeps the last sizes; a width of 0 would make the scale 0, and the height is
    // divided by it.
    if (frame.width <= 0 || frame.height <= 0)
        return;
    // A frame of 1280 by 1920 pixels gives a scale of 2 and a design size of 640 by 960.
    m_contentScale = frame.width / kDesignWidth;
    m_winSize = {kDesignWidth, frame.height / m_contentScale};
    updateProjection();
}

// Puts the origin at the bottom left with y up, so it must be rebuilt whenever m_winSize changes.
void Director::updateProjection()
{
    m_projection = glm::ortho(0.0f, m_winSize.width, 0.0f, m_winSize.height, -kDepthRange, kDepthRange);
}

Size Director::getWinSizeInPixels() const
{
    return m_winSize * m_contentScale;
}

// With a scale of 2 and a design height of 960, pixel (200, 100) becomes (100, 910); convertToUI
// turns that back into (200, 100).
Vec2 Director::convertToGL(const Vec2& windowPoint) const
{
    return {windowPoint.x / m_contentScale, m_winSize.height - windowPoint.y / m_contentScale};
}

Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    return {glPoint.x * m_contentScale, (m_winSize.height - glPoint.y) * m_contentScale};
}

// --- scenes
// -----------------------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    m_nextScene = scene;
    m_popPending = false;
}

void Director::pushScene(Scene* scene)
{
    if (!scene)
        return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // setNextScene finds the covered scene on top of the stack and so skips its cleanup.
    m_sceneStack.push_back(m_runningScene);
    m_nextScene = scene;
    m_popPending = false;
}

void Director::popScene()
{
    // With no scene to go back to, a pop ends the loop instead.
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_nextScene = m_sceneStack.back();
    m_sceneStack.pop_back();
    // Makes setNextScene clean up the leaving scene even if the same scene is also on top of the
    // stack.
    m_popPending = true;
}

void Director::setNextScene()
{
    // Taken out first, so that a switch asked for in the callbacks below is kept for the next
    // frame. The two local references keep both scenes alive through those calls.
    RefPtr<Scene> next = std::move(m_nextScene);
    RefPtr<Scene> old = m_runningScene;
    // A pushed scene stays as it is; a replaced or popped one is cleaned up.
    const bool pushed = !m_sceneStack.empty() && m_sceneStack.back() == old && !m_popPending;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (!pushed)
            old->cleanup();
    }
    m_popPending = false;
    m_runningScene = next;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

// --- the loop
// ---------------------------------------------------------------------------------------------------------

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
    // The pause does not count as time that passed.
    m_lastFrameTime = -1;
}

void Director::mainLoop()
{
    using WallClock = std::chrono::steady_clock;
    const WallClock::time_point loopStart = m_frameTiming ? WallClock::now() : WallClock::time_point();
    Clock& clock = Clock::get();
    clock.onFrame();
    const double now = clock.monotonicSeconds();
    // The first frame and the one after resume get 0; a stall of 3 seconds is cut to 0.25.
    m_deltaTime =
        m_lastFrameTime < 0 ? 0.0f : static_cast<float>(std::clamp(now - m_lastFrameTime, 0.0, kMaxFrameDelta));
    m_lastFrameTime = now;

    // The queue is drained while paused as well; only the actions and the scheduler stop.
    mainThreadQueue().drain();
    if (!m_paused) {
        // The actions get a delta already scaled here, while the scheduler is handed the plain
        // one.
        m_actionManager->update(m_deltaTime * m_scheduler->getTimeScale());
        m_scheduler->update(m_deltaTime);
    }
    // The switch comes after the updates, so that they do not lose their scene halfway through,
    // and before the draw, so that the new scene shows in this frame.
    if (m_nextScene)
        setNextScene();

    WallClock::time_point drawStart;
    WallClock::time_point drawEnd;
    if (m_drawingEnabled && m_view && m_renderer) {
        if (m_frameTiming)
            drawStart = WallClock::now();
        drawScene();
        m_view->swapBuffers();
        if (m_frameTiming)
            drawEnd = WallClock::now();
    }
    // Emptied after the draw, so that objects autoreleased during the updates last until the frame
    // is done.
    AutoreleasePool::current().clear();
    ++m_totalFrames;
    if (m_frameTiming) {
        using Seconds = std::chrono::duration<double>;
        m_lastFrameTimes.loopSeconds = Seconds(WallClock::now() - loopStart).count();
        // When the draw was skipped, both points keep their default value and the time comes out
        // as 0.
        m_lastFrameTimes.drawSeconds = Seconds(drawEnd - drawStart).count();
    }
}

void Director::drawScene()
{
    if (!m_renderer || !m_view)
        return;
    m_renderer->beginFrame(m_projection, m_view->getFrameSize(), Color4F(0, 0, 0, 1));
    if (m_runningScene)
        m_runningScene->visit(*m_renderer, Mat4(1.0f), 0);
    m_renderer->endFrame();
}

} // namespace engine
