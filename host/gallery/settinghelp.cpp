// The help and service windows reached from the settings page, and the rich text label they can carry.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/online/BindManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/popup/setting/HelpView.h"
#include "view/popup/setting/HowToPlayWindow.h"
#include "view/popup/setting/HtmlLabelNode.h"
#include "view/popup/setting/RegisterWindow.h"
#include "view/popup/setting/SetAccountWindow.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <string>
#include <string_view>

namespace host {
namespace {

// Set on the board when it opens and searched for when it closes.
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
    // The label is built before the board because the board's height depends on the wrapped text.
    // Its width is the board's less the padding on both sides: 560 - 2 * 24 = 512.
    HtmlLabelNode* label = HtmlLabelNode::create(std::string(), 22, kBoardWidth - 2 * kPadding);
    label->setText("Welcome to the kingdom, my lord.\n"
                   "Read the <a href=\"https://ravenmoor.example/guide\">beginner's guide</a> before your first "
                   "march.\n"
                   "Questions? Our <a href=\"https://ravenmoor.example/support\">support team answers every day, "
                   "in every language of the realm</a>\n"
                   "Keep your walls mended while your troops are away.");
    const engine::Size text = label->getContentSize();
    engine::Scale9Sprite* board = RVReloadRes::create_scale_9sprite("ui_parchment.png");
    // Without the picture the entry fails instead of showing bare text; the reason is written only
    // if the caller passed a place for it.
    if (!board) {
        if (why) {
            *why = "the parchment picture is missing";
        }
        return false;
    }
    board->setName(std::string(kBoardName));
    // The height follows the text: a label 200 high gives a board of 200 + 48 = 248.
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
                // Repeats until no board of that name is left, so several shows are cleared by one
                // close.
                while (engine::Node* board = layer->getChildByName(std::string(kBoardName))) {
                    board->removeFromParent();
                }
            }
            leaveRootScene(driver);
        },
});

// The Keep gets a key of its own, so that closing can erase exactly this building.
constexpr int kGalleryKeep = 400000001;
PlayerDataInfo savedPlayer;

/// The lord the page shows, with a Keep of level 14, put back afterwards.
void standInLord()
{
    WorldData* world = WorldData::shared();
    // The whole record is copied before the first change, so further fields can be altered below
    // without extra work on closing.
    savedPlayer = world->playerInfo;
    world->playerInfo.name = "Aldric Thorne";
    world->playerInfo.serverId = 7;
    world->playerInfo.level = 23;
    world->playerInfo.pic = "portrait044";
    // The row is the Keep's base 400000 plus level 14.
    BuildDataInfoFun keep(RegionalController::shared()->DBXMLManager()->getDictByKey("400014"));
    keep.itemId = kGalleryKeep;
    keep.state = 0;
    world->buildings[keep.itemId] = keep;
}

// Loading and releasing must use the same pattern and the same sheet number to reach the same
// sheet.
constexpr const char* kPortraitSheets = "Zpv_General/Zpv_General_%d.plist";

int portraitSheet()
{
    return SetAccountWindow::portraitSheetOf(
        RVUsualMeths::getPortraitIndexByPic(WorldData::shared()->playerInfo.pic, false));
}

/// The account page with the bind state the binding service left: "0" none, "3" both accounts.
void openAccountPage(const char* bits)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    standInLord();
    // The bind state and account names are stored before the page is created, so they are there
    // for it to read from the start.
    store.setStringForKey(BindManager::kKeyBindStatus, bits);
    store.setStringForKey(BindManager::kKeyFacebookName, "Aldric Thorne");
    store.setStringForKey(BindManager::kKeyGooglePlayName, "aldric.thorne");
    // The portrait's sheet is in already, so that the page shows the portrait at once rather than a moment later.
    RVReloadRes::do_load_resource(kPortraitSheets, portraitSheet());
    PopupWindowManager::getInstance()->addPopupInView(SetAccountWindow::create(), true, false, false);
}

// The order matters. The page goes first, so that it no longer needs the portrait when its sheet
// is released. The release comes before the player is restored, since portraitSheet would
// otherwise pick the sheet of the real player's portrait and leave the loaded one held.
void closeAccountPage(Driver& driver)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    for (std::string_view key :
         {BindManager::kKeyBindStatus, BindManager::kKeyFacebookName, BindManager::kKeyGooglePlayName}) {
        // These are the same three keys that openAccountPage writes; a key added there belongs in
        // this list too.
        store.deleteValueForKey(key);
    }
    leavePageFrame(driver);
    RVReloadRes::do_release_resource(kPortraitSheets, portraitSheet());
    WorldData::shared()->playerInfo = savedPlayer;
    // The map entry is removed by key, as the saved player record does not cover buildings.
    WorldData::shared()->buildings.erase(kGalleryKeep);
}

RV_GALLERY_ENTRY({
    .name = "settinghelp/SetAccountWindow",
    .className = "SetAccountWindow",
    .show = opensInPageFrame([] { openAccountPage("0"); }, "SetAccountWindow"),
    .close = closeAccountPage,
});

RV_GALLERY_ENTRY({
    .name = "settinghelp/SetAccountWindowLinked",
    .className = "SetAccountWindow",
    .show = opensInPageFrame([] { openAccountPage("3"); }, "SetAccountWindow"),
    .close = closeAccountPage,
});

RV_GALLERY_ENTRY({
    .name = "settinghelp/RegisterWindow",
    .className = "RegisterWindow",
    .show = popsUpOnRoot([] { return RegisterWindow::create(); }, "RegisterWindow"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "settinghelp/HowToPlayWindow",
    .className = "HowToPlayWindow",
    .show =
        [](Driver& driver, std::string* why) {
            // The usual opener is built and called inside show, because this entry has to add a
            // wait after it has succeeded.
            auto open = opensInPageFrame(
                [] {
                    PopupWindowManager::getInstance()->addPopupView(HowToPlayWindow::create(), false, true, nullptr);
                },
                "HowToPlayCell");
            // A failed opening returns without the wait. Otherwise the unrolling ends at 0.5 + 7 *
            // 0.1 = 1.2 seconds, so waiting 1.5 leaves 0.3 to spare; a longer animation needs a
            // longer wait.
            if (!open(driver, why)) {
                return false;
            }
            // The guide has unrolled after seven steps of a tenth of a second, from half a second on.
            driver.wait(1.5);
            return true;
        },
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "settinghelp/HelpView",
    .className = "HelpView",
    .show = opensInPageFrame(
        [] { PopupWindowManager::getInstance()->addPopupInView(HelpView::create(), true, false, false); }, "HelpView"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host
