// The popups' small pieces that are not windows: the waiting panel, floating hints, announcement bars and effects.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/SceneNewManager.h"
#include "view/popup/WaitingPanel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace host {
namespace {

/// Shows the root scene, then what `open` makes; the entry passes when `shown` is on the screen.
std::function<bool(Driver&, std::string*)> opens(std::function<void()> open, std::string shown)
{
    return [open = std::move(open), shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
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

/// Takes away the node of that name wherever the entry put it, then the root scene.
std::function<void(Driver&)> closes(std::string name)
{
    return [name = std::move(name)](Driver& driver) {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        engine::Node* hints = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint);
        for (engine::Node* holder : {static_cast<engine::Node*>(running), hints}) {
            while (engine::Node* node = holder ? holder->getChildByName(name) : nullptr) {
                node->removeFromParent();
            }
        }
        leaveRootScene(driver);
    };
}

engine::Vec2 screenCentre()
{
    const engine::Size size = engine::Director::getInstance().getWinSize();
    return {size.width / 2, size.height / 2};
}

RV_GALLERY_ENTRY({
    .name = "popup/WaitingPanel",
    .className = "WaitingPanel",
    .show = opens(
        [] {
            WaitingPanel* panel = WaitingPanel::show(engine::Director::getInstance().getRunningScene(), screenCentre(),
                                                     engine::Director::getInstance().getWinSize(),
                                                     WaitingPanel::kDefaultOpacity, WaitingPanel::kDefaultDelay);
            panel->setName("WaitingPanel");
        },
        "WaitingPanel"),
    .close = closes("WaitingPanel"),
});

} // namespace
} // namespace host
