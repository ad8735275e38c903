#include "host/gallery/PopupStage.h"

#include "host/Driver.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/ScenePack.h"

#include "engine/scene/Director.h"

namespace host {

namespace {
/// The city's scene id: the back key then offers to leave the game.
constexpr int kCitySceneId = 1;
/// Whether `showRootScene` pushed the root scene over another one.
bool g_pushed = false;
} // namespace

bool showRootScene(Driver& driver, std::string* why)
{
    engine::Director& director = engine::Director::getInstance();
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
