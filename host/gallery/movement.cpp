// The event windows: the events list with a running ranked event, one to come, one without a count-down and an
// ended one; a ranked event's points window on its points page, on its rank page with the last stage's ranking, and
// with a thousand players in each ranking; bands of rank rewards; the online reward counting down and ready.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/MovementSamples.h"
#include "host/gallery/PopupStage.h"

#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "controller/quest/OnlineRewardController.h"
#include "view/popup/OnlineReward/OnlineRewardWindow.h"
#include "view/popup/movement/MovementListWindow.h"
#include "view/popup/movement/MovementRankAward.h"
#include "view/popup/movement/MovementStartWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leavePageFrame(driver);
}

std::function<bool(Driver&, std::string*)> page(std::function<BasePopWindow*()> make, std::string shown)
{
    return opensInPageFrame(
        [make = std::move(make)] { PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false); },
        std::move(shown));
}

MovementStartWindow* rankPage(MovementEventObj* event)
{
    MovementStartWindow* window = MovementStartWindow::create(event);
    if (window) {
        window->showMovementStateRank();
    }
    return window;
}

RV_GALLERY_ENTRY({
    .name = "movement/MovementListWindow",
    .className = "MovementListWindow",
    .show = page(
        [] {
            movement_samples::fillEventList();
            return MovementListWindow::create();
        },
        "MovementListCell/m_title_name"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindow",
    .className = "MovementStartWindow",
    .show = page([] { return MovementStartWindow::create(movement_samples::rankedEvent(12)); },
                 "MovementStartWindow/m_dangqian_jifen"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindowRank",
    .className = "MovementStartWindow",
    .show = page([] { return rankPage(movement_samples::rankedEvent(12)); }, "MovementScoreCell/m_nameTxt"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindowCrowded",
    .className = "MovementStartWindow",
    .show = page([] { return MovementStartWindow::create(movement_samples::rankedEvent(movement_samples::kCrowd)); },
                 "MovementStartWindow/m_dangqian_jifen"),
    .close = closeAll,
});

/// The rank award row is shown by the rank reward window; here, three bands of it on a bare page.
class AwardRowsPage : public engine::Creatable<AwardRowsPage, BasePopWindow> {
public:
    bool init()
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        setContentSize(engine::Director::getInstance().getWinSize());
        const std::pair<bool, const char*> bands[] = {{true, "1"}, {true, "2-3"}, {false, "4-10"}};
        float y = 560;
        int count = 5;
        for (const auto& [top, text] : bands) {
            if (MovementRankAward* row = MovementRankAward::create(movement_samples::rewards(count), top, text)) {
                row->setPosition({20, y});
                addChild(row);
                y -= row->getContentSize().height + 12;
            }
            count -= 2;
        }
        return true;
    }
};

RV_GALLERY_ENTRY({
    .name = "movement/MovementRankAward",
    .className = "AwardRowsPage",
    .show = popsUpOnRoot([] { return AwardRowsPage::create(); }, "MovementRankAward/m_rank"),
    .close = [](Driver& driver) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        leaveRootScene(driver);
    },
});

std::function<bool(Driver&, std::string*)> onlineReward(int stage, int restSeconds)
{
    return popsUpOnRoot(
        [stage, restSeconds] {
            OnlineRewardController::getInstance()->updateReward(stage, restSeconds);
            return OnlineRewardWindow::create();
        },
        "OnlineRewardWindow/m_trainBtn");
}

RV_GALLERY_ENTRY({
    .name = "movement/OnlineRewardWindow",
    .className = "OnlineRewardWindow",
    .show = onlineReward(1, 254),
    .close = [](Driver& driver) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        leaveRootScene(driver);
    },
});

RV_GALLERY_ENTRY({
    .name = "movement/OnlineRewardWindowReady",
    .className = "OnlineRewardWindow",
    .show = onlineReward(2, 0),
    .close = [](Driver& driver) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        leaveRootScene(driver);
    },
});

} // namespace
} // namespace host
