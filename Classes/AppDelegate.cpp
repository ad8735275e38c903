// The application delegate: the game's launch, its way to the background and back.
#include "controller/main/LineWindow.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/ConfigureManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/ScenePack.h"
#include "sdk/SDKManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace {

/// The local notification that the delegate asks for on the way out and cancels on return.
constexpr int kAwayPrompt = 987;
constexpr int kAwayPromptDelay = 60;
constexpr double kFrameInterval = 1.0 / 48;

class AppDelegate final : public engine::Application {
public:
    ~AppDelegate() override
    {
        // The worker threads end with the game rather than run on into the process's exit.
        LineWindow::stopWorkers();
        // The scenes go while the notification centre they unsubscribe from still stands, not at process exit.
        SceneNewManager::getInstance()->setSceneContNode(nullptr);
        // The services' addresses belong to this run: the next launch in the same process asks for them afresh, as
        // the services may have moved.
        ConfigureManager::destroyInstance();
        // So does the platform's session: a web sign-in still out when the game ended is never answered, and a
        // manager that kept waiting for it would turn away every sign-in of the next launch.
        SDKManager::destroyInstance();
        engine::AudioEngine::end();
    }

    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::getInstance();
        director.setOpenGLView(getGLView());
        // The 640-point design width fills the screen; the director derives the height from the aspect.
        director.setAnimationInterval(kFrameInterval);
        RegionalController::shared();
        RVReloadRes::load_common_resource();
        director.runWithScene(ScenePack::create());
        SceneNewManager::getInstance()->gotoSplash(nullptr);
        return true;
    }

    void applicationDidEnterBackground() override
    {
        NetManager::getInstance()->receiveHeartBeat();
        engine::Director::getInstance().pause();
        engine::AudioEngine::getInstance().pauseBackgroundMusic();
        engine::AudioEngine::getInstance().onEnterBackground();
        WorldData::shared()->backgroundWorldTime = WorldData::shared()->getWorldTime();
        if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kLoading) {
            // Empty texts: the device bridge schedules nothing for this request.
            RVDevice::pushPrompt(kAwayPrompt, kAwayPromptDelay, "", "", "");
        }
    }

    void applicationWillEnterForeground() override
    {
        NetManager::getInstance()->receiveHeartBeat();
        RVDevice::cancelPrompt(kAwayPrompt);
        engine::Director::getInstance().resume();
        if (SoundNewManager::isMusicOn()) {
            engine::AudioEngine::getInstance().resumeBackgroundMusic();
        }
        engine::AudioEngine::getInstance().onEnterForeground();
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "applicationWillEnterForeground");
        WorldNewManager::getInstance()->dealBackToGame(nullptr, false);
    }
};

} // namespace

engine::Application* engine::createApplication()
{
    return new AppDelegate();
}
