#include "host/gallery/PopupStage.h"

#include "host/Driver.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "scene/ScenePack.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace host {

namespace {
/// The city's scene id: the back key then offers to leave the game.
constexpr int kCitySceneId = 1;
constexpr std::string_view kBackdrop = "tongyong_di.png";
/// How long the game's start may take to sign in and hand over: generous, since stepped frames can outrun a sign-in
/// that a loaded machine answers slowly, and a late hand-over closes the window of a later page.
constexpr double kStartSeconds = 120;
/// Longer than the opening story runs.
constexpr double kStoryEndSeconds = 20;
/// Long enough for the built-in server's answers to a window's first requests: each lands on a frame of its own.
constexpr double kRefusalSeconds = 1;
/// Whether the game's start has been waited for.
bool g_settled = false;
/// Whether `showRootScene` pushed the root scene over another one.
bool g_pushed = false;
std::function<void()> g_openingHook;

/// The start has signed in and handed over to the city.
bool signedInToTheCity(const Driver& driver)
{
    return WorldData::shared()->isInitFinished &&
           SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity && !driver.find("RVLoadScene") &&
           !driver.find("OpeningWindow");
}

} // namespace

bool showRootScene(Driver& driver, std::string* why)
{
    engine::Director& director = engine::Director::getInstance();
    // A fresh profile's first start tells the opening story over the loading screen; it would show through every
    // window put up before its end, and its end changes the scene.
    driver.runUntil([&driver] { return !driver.find("OpeningWindow"); }, kStoryEndSeconds);
    if (dynamic_cast<ScenePack*>(director.getRunningScene()) && !g_pushed && !g_settled) {
        g_settled = true;
        // On the game's own root: let the start sign in and hand over first, since its scene changes close every
        // window; then back to the loading screen, as a logout does, for a backdrop that stays. The city itself is
        // waited for: before the loading screen is up (the splash still runs) there is no loading screen to miss.
        driver.runUntil([&driver] { return signedInToTheCity(driver); }, kStartSeconds);
        if (!driver.find("RVLoadScene")) {
            // A logout takes the HUD away with the session; the pages that show in its frame put it up again.
            SceneNewManager::getInstance()->removeGUI();
            SceneNewManager::getInstance()->gotoLoading(nullptr);
            driver.waitFor("RVLoadScene", kStartSeconds);
        }
    }
    if (!dynamic_cast<ScenePack*>(director.getRunningScene())) {
        RVReloadRes::load_common_resource();
        RVLabel::initFont();
        PopupWindowManager::purgeInstance();
        ScenePack* root = ScenePack::create();
        if (!root) {
            if (why) {
                *why = "the root scene could not be made";
            }
            return false;
        }
        // A painted backdrop on the scene level, so that a window's shade and spotlight show.
        if (engine::Layer* scene = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene)) {
            engine::Sprite* backdrop = RVReloadRes::create_sprite(kBackdrop);
            const engine::Size screen = director.getWinSize();
            const engine::Size picture = backdrop->getContentSize();
            backdrop->setPosition(engine::Vec2(screen.width / 2, screen.height / 2));
            if (picture.width > 0 && picture.height > 0) {
                backdrop->setScale(screen.width / picture.width, screen.height / picture.height);
            }
            scene->addChild(backdrop);
        }
        director.pushScene(root);
        g_pushed = true;
        SceneNewManager::getInstance()->setCurrentSceneId(kCitySceneId);
        driver.frame();
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
    driver.frame();
    if (!dynamic_cast<ScenePack*>(director.getRunningScene())) {
        if (why) {
            *why = "the root scene is not running";
        }
        return false;
    }
    return true;
}

} // namespace host

namespace host {

namespace {

/// An entry's show: the screen that `stage` puts up, then what `open` makes; it passes when `shown` is on the screen
/// within a second.
std::function<bool(Driver&, std::string*)> opensOn(bool (*stage)(Driver&, std::string*), std::function<void()> open,
                                                   std::string shown)
{
    return [stage, open = std::move(open), shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!stage(driver, why)) {
            return false;
        }
        // The stage's own making (the HUD's, say) ends here, so that it is not taken for the window's.
        driver.frame();
        if (g_openingHook)
            g_openingHook();
        open();
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

} // namespace

std::function<bool(Driver&, std::string*)> opensOnRoot(std::function<void()> open, std::string shown)
{
    return opensOn(showRootScene, std::move(open), std::move(shown));
}

std::function<bool(Driver&, std::string*)> popsUpOnRoot(std::function<BasePopWindow*()> make, std::string shown,
                                                        bool page)
{
    return opensOnRoot(
        [make = std::move(make), page] {
            BasePopWindow* window = make();
            if (page) {
                PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
            } else {
                PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
            }
        },
        std::move(shown));
}

bool showPageFrame(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    UIMainScence::creatInstance();
    SceneNewManager::getInstance()->addGUI();
    const UIMainScence* hud = UIMainScence::getInstance();
    if (!hud || !hud->getParent()) {
        if (why) {
            *why = "the HUD is not on the HUD level";
        }
        return false;
    }
    return true;
}

std::function<bool(Driver&, std::string*)> opensInPageFrame(std::function<void()> open, std::string shown)
{
    return opensOn(showPageFrame, std::move(open), std::move(shown));
}

void takeAwayRefusalNotes(Driver& driver)
{
    driver.wait(kRefusalSeconds);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    while (auto* note = dynamic_cast<YesNoPanel*>(popups->getCurrentPopupView())) {
        popups->removePopupView(note, false, false);
        driver.frame();
    }
}

std::function<bool(Driver&, std::string*)> thenRefusalsTakenAway(std::function<bool(Driver&, std::string*)> show)
{
    return [show = std::move(show)](Driver& driver, std::string* why) {
        if (!show(driver, why)) {
            return false;
        }
        takeAwayRefusalNotes(driver);
        return true;
    };
}

void leavePageFrame(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    UIMainScence::purgeData();
    leaveRootScene(driver);
}

void openOverRunningGame()
{
    g_settled = true;
}

void setOpeningHook(std::function<void()> hook)
{
    g_openingHook = std::move(hook);
}

void leaveRootScene(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    driver.frame();
    if (g_pushed) {
        g_pushed = false;
        PopupWindowManager::purgeInstance();
        engine::Director::getInstance().popScene();
        driver.frame();
    }
}

} // namespace host
