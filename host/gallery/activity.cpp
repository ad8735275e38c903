// The events list with featured pages and rows, the seven-day sign-in with a day to claim and with today claimed,
// the recharge reward track part of the way to its third box, the rate-the-game prompt and the contents of a
// store offer with its collect button.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/event/ActivityController.h"
#include "controller/event/AwardForRechargeControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/activity/ActivityWindow.h"
#include "view/popup/activity/AwardForRechargeWindow.h"
#include "view/popup/activity/CDKeyWindow.h"
#include "view/popup/activity/ext/SignInWindow.h"
#include "view/popup/estimate/EstimateWindow.h"
#include "view/popup/goldstore/FreeListWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <memory>

#include "DseCharge.pb.h"
#include "DseOperation.pb.h"
#include "DseWeekSign.pb.h"

#include <string>

namespace host {
namespace {

constexpr int kDay = 86400;

void post(const char* notice)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(notice);
}

/// The sign-in, the recharge boxes and a market day that is always open, as the events reply would bring them.
void standInEvents()
{
    const int now = WorldData::shared()->getWorldTime();
    DseOperation& list = ActivityController::getInstance()->operations;
    list.Clear();
    const auto add = [&](int type, int name, int desc, int weight, int featured, int visual, int left,
                         const std::string& icon, const std::string& picture) {
        ExOperItem& item = *list.add_itemlist();
        item.set_type(type);
        item.set_name(name);
        item.set_desc(desc);
        item.set_weight(weight);
        item.set_alternate(featured);
        item.set_isvisual(visual);
        item.set_sign("-1");
        item.set_starttime(now - kDay);
        item.set_endtime(now + left);
        item.set_icon(icon);
        item.set_picture(picture);
    };
    add(3, 600003, 600103, 3, 0, 1, 9 * kDay, "huodong_icon_shichang.png", "");
    add(1, 600001, 600101, 1, 1, 0, 6 * kDay + 5000, "huodong_icon_qiandao.png", "huodong_banner_qiandao.png");
    add(2, 600002, 600102, 2, 1, 0, 2 * kDay + 700, "huodong_icon_chongzhi.png", "huodong_banner_chongzhi.png");
    ActivityController::getInstance()->loaded = true;
}

void openEvents()
{
    standInEvents();
    PopupWindowManager::getInstance()->addPopupInView(ActivityWindow::create(), true, false, false);
    post(ActivityWindow::kListNotice);
}

/// Three days claimed, the last one yesterday or today.
void openSignIn(bool claimedToday)
{
    standInEvents();
    const int now = WorldData::shared()->getWorldTime();
    WorldData::shared()->monthCardResetTime = now + 3 * 3600;
    DseWeekSign& sign = ActivityController::getInstance()->weekSign;
    sign.Clear();
    sign.set_type(0);
    sign.set_days(3);
    sign.set_loopid(620001); // the first loop of the sign-in table, as the sandbox starts it
    sign.set_lasttime(claimedToday ? now - 60 : now - kDay);
    PopupWindowManager::getInstance()->addPopupInView(SignInWindow::create(), true, false, false);
    post(SignInWindow::kSignNotice);
}

void openRecharge()
{
    standInEvents();
    DseCharge charge;
    charge.set_type(0);
    charge.set_point(720);
    for (const int reached : {1, 1, 0, 0, 0, 0, 0}) {
        charge.add_statelist(reached);
    }
    AwardForRechargeControl::getInstance()->update(charge);
    AwardForRechargeWindow::createAndShow();
    post(AwardForRechargeWindow::kChargeNotice);
}

RV_GALLERY_ENTRY({
    .name = "activity/ActivityWindow",
    .className = "ActivityWindow",
    .show = opensInPageFrame(openEvents, "ActivityTurnCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "activity/SignInWindow",
    .className = "SignInWindow",
    .show = opensInPageFrame([] { openSignIn(false); }, "SignInWindow/m_btnArrowL"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "activity/SignInWindowClaimed",
    .className = "SignInWindow",
    .show = opensInPageFrame([] { openSignIn(true); }, "SignInWindow/m_btnArrowL"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "activity/AwardForRechargeWindow",
    .className = "AwardForRechargeWindow",
    .show = opensInPageFrame(openRecharge, "AwardCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "estimate/EstimateWindow",
    .className = "EstimateWindow",
    .show = popsUpOnRoot([] { return EstimateWindow::create(); }, "EstimateWindow/m_btnTTF2"),
    .close = leaveRootScene,
});

/// A gold pack of the store that holds items, resources and a piece of equipment.
FreeListWindow* openContents()
{
    auto* dict = engine::Dictionary::create();
    const auto put = [dict](const char* key, const std::string& value) {
        dict->setObject(engine::String::create(value), key);
    };
    put("id", "9");
    put("type", "3");
    put("gold_doller", "12,000");
    put("item", "200403;2|1;50000|200310;5|0;20000");
    put("equipment", "500001;1");
    WorldData::shared()->storeOffers["9"] = std::make_shared<GoldSwapItem>(dict);
    return FreeListWindow::create(9);
}

RV_GALLERY_ENTRY({
    .name = "goldstore/FreeListWindow",
    .className = "FreeListWindow",
    .show = popsUpOnRoot(openContents, "FreeListWindow/m_okBtn"),
    .close =
        [](Driver& driver) {
            WorldData::shared()->storeOffers.erase("9");
            leaveRootScene(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "activity/CDKeyWindow",
    .className = "CDKeyWindow",
    .show = popsUpOnRoot([] { return CDKeyWindow::create(); }, "CDKeyWindow/m_okBtn"),
    .close = leaveRootScene,
});

/// A code typed with the blanks between its groups, the exchange button enabled.
CDKeyWindow* typedCode()
{
    CDKeyWindow* window = CDKeyWindow::create();
    if (window && window->getInput()) {
        window->getInput()->setText("RAVE NMOOR 2026");
        window->checkCanUse();
    }
    return window;
}

RV_GALLERY_ENTRY({
    .name = "activity/CDKeyWindowTyped",
    .className = "CDKeyWindow",
    .show = popsUpOnRoot(typedCode, "CDKeyWindow/m_okBtn"),
    .close = leaveRootScene,
});

} // namespace
} // namespace host
