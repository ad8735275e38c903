// The help and service windows reached from the settings page, and the rich text label they can carry.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/scene/SceneNewManager.h"
#include "view/popup/setting/HtmlLabelNode.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <string>
#include <string_view>

namespace host {
namespace {

constexpr std::string_view kBoardName = "HtmlLabelBoard";
constexpr float kBoardWidth = 560;
constexpr float kPadding = 24;

/// A parchment with hard breaks, a link inside a line and one that wraps to the next line.
bool showRichText(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    HtmlLabelNode* label = HtmlLabelNode::create(std::string(), 22, kBoardWidth - 2 * kPadding);
    label->setText("Welcome to the kingdom, my lord.\n"
                   "Read the <a href=\"https://ravenmoor.example/guide\">beginner's guide</a> before your first "
                   "march.\n"
                   "Questions? Our <a href=\"https://ravenmoor.example/support\">support team answers every day, "
                   "in every language of the realm</a>\n"
                   "Keep your walls mended while your troops are away.");
    const engine::Size text = label->getContentSize();
    engine::Scale9Sprite* board = RVReloadRes::create_scale_9sprite("ui_parchment.png");
    if (!board) {
        if (why) {
            *why = "the parchment picture is missing";
        }
        return false;
    }
    board->setName(std::string(kBoardName));
    board->setContentSize(engine::Size(kBoardWidth, text.height + 2 * kPadding));
    board->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    label->setPosition(engine::Vec2(kPadding, kPadding));
    board->addChild(label);
    SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)->addChild(board);
    return true;
}

RV_GALLERY_ENTRY({
    .name = "settinghelp/HtmlLabelNode",
    .className = "HtmlLabelNode",
    .show = showRichText,
    .close =
        [](Driver& driver) {
            if (engine::Node* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kDialog)) {
                while (engine::Node* board = layer->getChildByName(std::string(kBoardName))) {
                    board->removeFromParent();
                }
            }
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
