// The way in: the splash with its logos, the opening story and the loading screen with its sign-in button.
#include "host/Driver.h"
#include "host/Gallery.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/loading/RVLoadScene.h"
#include "scene/splash/SplashScene.h"
#include "view/popup/opening/OpeningWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <limits>

namespace host {
namespace {

constexpr double kStoryWaitSeconds = 8;
/// Long enough for the story's first two lines to rise.
constexpr double kStoryLinesSeconds = 3.5;
constexpr double kLoadingWaitSeconds = 20;
/// Long enough for the bar to move after the scene appears, so that the picture shows the screen at work.
constexpr double kLoadingSettleSeconds = 2;
constexpr int kOnTop = std::numeric_limits<int>::max();

/// What an entry put up itself, when the game had moved past it; taken away again on close.
engine::Node* addedByTheGallery = nullptr;

bool putUp(Driver& driver, engine::Node* node, std::string* why)
{
    engine::Scene* scene = driver.scene();
    if (!scene || !node) {
        if (why)
            *why = "there is no running scene to show it on";
        return false;
    }
    scene->addChild(node, kOnTop);
    addedByTheGallery = node;
    return true;
}

void takeDown(Driver&)
{
    if (addedByTheGallery) {
        addedByTheGallery->removeFromParent();
        addedByTheGallery = nullptr;
    }
}

RV_GALLERY_ENTRY({
    .name = "shell/SplashScene",
    .className = "SplashScene",
    .kind = GalleryEntry::Kind::Scene,
    .show =
        [](Driver& driver, std::string* why) {
            // A fresh profile's game is still on its second logo; later, a splash of our own shows its first.
            return driver.find("SplashScene") || putUp(driver, SplashScene::create(), why);
        },
    .close = takeDown,
});

RV_GALLERY_ENTRY({
    .name = "shell/OpeningWindow",
    .className = "OpeningWindow",
    .show =
        [](Driver& driver, std::string* why) {
            if (!driver.waitFor("OpeningWindow", kStoryWaitSeconds) && !putUp(driver, OpeningWindow::create(), why))
                return false;
            driver.wait(kStoryLinesSeconds);
            return true;
        },
    .close = takeDown,
});

RV_GALLERY_ENTRY({
    .name = "shell/RVLoadScene",
    .className = "RVLoadScene",
    .kind = GalleryEntry::Kind::Scene,
    .show =
        [](Driver& driver, std::string* why) {
            // Once signed in the game hands over and the loading screen goes; back to it, as a logout does.
            if (!driver.find("RVLoadScene")) {
                SceneNewManager::getInstance()->gotoLoading(nullptr);
            }
            // The sign-in button goes once the launch signs in by itself, so the scene is what is waited for.
            if (driver.waitFor("RVLoadScene", kLoadingWaitSeconds)) {
                // On a first start the story plays over it: end it as its last line would, to see the screen.
                if (driver.find("OpeningWindow")) {
                    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                        "opening_play_end");
                    driver.wait(RVLoadScene::kGateDelay);
                }
                driver.wait(kLoadingSettleSeconds);
                return true;
            }
            if (why)
                *why = "the loading screen did not show";
            return false;
        },
});

} // namespace
} // namespace host
