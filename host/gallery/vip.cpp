// The VIP page on the player's own level, the gold store's VIP rebate rows folded and unfolded, and the timed VIP's
// gift.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "receive/VipReceive.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/vip/VipLimitTimeView.h"
#include "view/popup/vip/VipRebateCell.h"
#include "view/popup/vip/VipWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"

#include "DseVip.pb.h"

namespace host {
namespace {

/// The state answer of a level-3 player on the way to level 4, levels 1 and 2 claimed: what the page asks the
/// server for, handed to it as the reply would be when no server answers.
void answerVipState()
{
    DseVip state;
    state.set_type(0);
    state.set_level(3);
    state.set_score(1200);
    for (const int claimed : {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) {
        state.add_statelist(claimed);
    }
    VipReceive::handleResponseVip(state);
}

RV_GALLERY_ENTRY({
    .name = "vip/VipWindow",
    .className = "VipWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInView(VipWindow::create(), true, false, false);
            answerVipState();
        },
        "VipWindowCell"),
    .close = leavePageFrame,
});

/// Three rebate rows as the gold store stacks them: a low level folded, a middle one unfolded, a high one waiting.
class RebateRows : public engine::Creatable<RebateRows, BasePopWindow> {
public:
    bool init()
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        setContentSize(engine::Director::getInstance().getWinSize());
        engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("vip");
        float y = 150;
        for (const auto& [level, unfold] : {std::pair{2, false}, std::pair{5, true}, std::pair{9, false}}) {
            VipRebateCell* row = VipRebateCell::create(this);
            const auto* vipRow = table ? table->objectAs<engine::Dictionary>(std::to_string(7000 + level)) : nullptr;
            if (!row || !vipRow) {
                continue;
            }
            row->setIdx(static_cast<unsigned>(level));
            row->setGoodsId(std::to_string(300 + level));
            row->setData(vipRow, std::to_string(300 + level), "¥" + std::to_string(level * 6) + ".00", level);
            row->setUnfold(unfold);
            row->setStatus(level != 9, level == 9 ? WorldData::shared()->getWorldTime() + 5000 : 0);
            row->setPosition(20, y);
            addChild(row);
            y += row->getHeight() + 10;
        }
        return true;
    }
};

RV_GALLERY_ENTRY({
    .name = "vip/VipRebateCell",
    .className = "VipRebateCell",
    .show = popsUpOnRoot([] { return RebateRows::create(); }, "VipRebateCell"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "vip/VipLimitTimeView",
    .className = "VipLimitTimeView",
    .show = opensInPageFrame(
        [] { PopupWindowManager::getInstance()->addPopupView(VipLimitTimeView::create(), false, true, nullptr); },
        "VipLimitTimeView/m_claimBtn"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host
