// The windows on other players and on the player's own standing: the action panel on a ranking member (which the
// game itself never builds, so the gallery puts its layout together here), the level-up dialog, the share dialog,
// the chat block list, the member chooser, the leaderboards and the community links.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/LayoutLoader.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/player/PlayerInfoBtnWindow.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

/// The ranking member the action panel is about; it outlives every panel the gallery shows.
unionDondateInfo* rankingMember()
{
    static unionDondateInfo* const member = [] {
        unionDondateInfo* made = unionDondateInfo::create();
        made->retain();
        made->name = "Aldric Vane";
        made->uid = "700000042";
        made->rank = 2;
        return made;
    }();
    return member;
}

/// The panel as an officer of rank 5 sees it: message, view, block and expel.
BasePopWindow* actionPanel()
{
    WorldData::shared()->playerInfo.setAllianceRank(5);
    auto* panel = new PlayerInfoBtnWindow();
    if (!panel->BasePopWindow::init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    loadLayoutFile("PlayerInfoBtnView", panel, panel);
    panel->setContentSize(engine::Director::getInstance().getWinSize());
    panel->InitWindowBtns(rankingMember());
    return panel;
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "social/PlayerInfoBtnWindow",
    .className = "PlayerInfoBtnWindow",
    .show = popsUpOnRoot(actionPanel, "PlayerInfoBtnWindow/m_nameLabel"),
    .close = closeAll,
});

} // namespace host
