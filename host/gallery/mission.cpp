// The mission page with a finished main quest, a finished achievement and two in progress, and without any quest;
// the detail of a quest with its rewards; the finished-quest dialog that nothing opens; and the pushed awards.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/event/GCMAwardController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/WorldData.h"
#include "receive/TaskReceive.h"
#include "view/popup/mission/GCMAwardWindow.h"
#include "view/popup/mission/LoginRewardWindow.h"
#include "view/popup/mission/MissionDetailWindow.h"
#include "view/popup/mission/MissionEndWindow.h"
#include "view/popup/mission/MissionNewWindow.h"

#include "ExBaseData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <functional>
#include <string>

namespace host {
namespace {

/// The sheets the quest page holds while it is open.
constexpr int kQuestPageSheets[] = {515, 502, 504};

constexpr int32_t kInProgress = 1;
constexpr int32_t kComplete = 2;
// Length of the reward list that quest fills; the gold and food positions count from 0 and must
// stay below it.
constexpr int kResourcePositions = 6;
constexpr int kGoldPosition = 5;
constexpr int kFoodPosition = 1;

/// A quest as the server lists it, paying gold and food.
engine::Dictionary* quest(int32_t id, int32_t state, int32_t progress, int64_t gold, int64_t food)
{
    ExTaskInfo task;
    task.set_taskid(id);
    task.set_taskstate(state);
    task.set_tasknum(progress);
    // Adds one amount per position, zeros included, since the place in the list tells which
    // resource is meant. With gold 50 and food 20000 the list becomes 0, 20000, 0, 0, 0, 50.
    for (int position = 0; position < kResourcePositions; ++position) {
        task.mutable_reward()->add_res(position == kGoldPosition ? gold : position == kFoodPosition ? food : 0);
    }
    engine::Dictionary* entry = engine::Dictionary::create();
    // The game's own converter fills the dictionary from the message, so its keys need not be
    // repeated here.
    TaskReceive::makeExTaskInfoDic(entry, task);
    return entry;
}

/// The veteran's quest log once his Keep has passed level 16.
void grownLog()
{
    // Drops the log of an earlier page first. The manager is fetched only after the purge, so no
    // pointer to it is held across the call.
    QuestNewManager::purgeMissionData();
    engine::Array* log = engine::Array::create();
    // The two finished quests are also named by id elsewhere: 2100103 by the detail page and
    // 2200103 by the finished-quest dialog. Changing either id here means changing it there.
    log->addObject(quest(2100103, kComplete, 16, 50, 20000));
    log->addObject(quest(2100104, kInProgress, 12, 40, 30000));
    log->addObject(quest(2200103, kComplete, 25, 100, 5000));
    log->addObject(quest(2200102, kInProgress, 7, 30, 1500));
    // The edge case among the rows: no progress yet and no food in the reward, only 100 gold.
    log->addObject(quest(2900103, kInProgress, 0, 100, 0));
    QuestNewManager::getInstance()->initMission(log);
}

// Still calls initMission, with an empty list, so the page gets a log that was set up and holds no
// quests.
void emptyLog()
{
    QuestNewManager::purgeMissionData();
    QuestNewManager::getInstance()->initMission(engine::Array::create());
}

// Leaves the page before purging, so the quests are still there while the window closes.
void closePage(Driver& driver)
{
    leavePageFrame(driver);
    QuestNewManager::purgeMissionData();
}

// For windows opened on the root scene: popups go first, then the scene, and the quest data last,
// once no window should need it.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
    QuestNewManager::purgeMissionData();
}

// Both functions run when the page opens, with prepare ahead of make. The order matters for the
// detail page, whose make looks up a quest in the log that prepare has just filled.
std::function<bool(Driver&, std::string*)> page(std::function<void()> prepare, std::function<BasePopWindow*()> make,
                                                std::string shown)
{
    return opensInPageFrame(
        [prepare = std::move(prepare), make = std::move(make)] {
            prepare();
            PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false);
        },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "mission/MissionNewWindow",
    .className = "MissionNewWindow",
    .show = page(
        grownLog, [] { return MissionNewWindow::create(); }, "AchievementNewTaskCell/m_btnReward"),
    .close = closePage,
});

// With an empty log there are no quests to show, so the name passed on is that of a label in the
// window itself.
RV_GALLERY_ENTRY({
    .name = "mission/MissionNewWindowEmpty",
    .className = "MissionNewWindow",
    .show = page(
        emptyLog, [] { return MissionNewWindow::create(); }, "MissionNewWindow/m_notaskLable"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "mission/MissionDetailWindow",
    .className = "MissionDetailWindow",
    // In the game the detail opens from the quest page, which holds the sheets of its pictures.
    .show = page(
        [] {
            grownLog();
            for (const int sheet : kQuestPageSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
            }
        },
        [] { return MissionDetailWindow::create(QuestNewManager::getInstance()->getQuest("2100103")); },
        "AchievementDetailRewardCell/m_numText"),
    .close =
        [](Driver& driver) {
            // The page closes before its sheets are released, so its pictures are not taken away
            // while it still shows them. Each sheet loaded with true on opening is matched by one
            // false here.
            closePage(driver);
            for (const int sheet : kQuestPageSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
            }
        },
});

RV_GALLERY_ENTRY({
    .name = "mission/MissionEndWindow",
    .className = "MissionEndWindow",
    .show = opensOnRoot(
        [] {
            // The dialog is given just the id 2200103, so the log that contains this quest has to
            // be in place first.
            grownLog();
            PopupWindowManager::getInstance()->addPopupView(MissionEndWindow::create("2200103"), false, true, nullptr);
        },
        "MissionEndWindow/m_btnOk"),
    .close = closeAll,
});

/// Three awards of the events the player missed, the first with four rewards.
void pendingAwards()
{
    // Arguments run id, title, contents, reward. All four are strings, so a swapped pair would
    // still compile.
    const auto award = [](const char* id, const char* title, const char* contents, const char* reward) {
        RewardDataInfo info;
        info.actId = id;
        info.title = title;
        info.contents = contents;
        info.reward = reward;
        return info;
    };
    // Assigns the whole list instead of appending, so opening the page again does not pile up
    // awards.
    GCMAwardController::getInstance()->pendingAwards = {
        award("31", "Builders' Contest", "You placed third among the builders of the realm. Your prize awaits.",
              "gold,0,200|money,0,50000|wood,0,30000|iron,0,8000"),
        award("32", "Gatherers' Race", "The caravans you sent out brought home the most grain.", "gold,0,80"),
        award("33", "Night Watch", "The watch kept the walls through the long night.", "iron,0,1200|money,0,900")};
}

RV_GALLERY_ENTRY({
    .name = "mission/GCMAwardWindow",
    .className = "GCMAwardWindow",
    .show = opensOnRoot(
        [] {
            // The window is created without arguments, so the awards must already be waiting in
            // the controller.
            pendingAwards();
            PopupWindowManager::getInstance()->addPopupView(GCMAwardWindow::create(), false, true, nullptr);
        },
        "GCMAwardWindow/m_rewardBtn"),
    .close =
        [](Driver& driver) {
            // The controller is shared, so the sample awards are removed before leaving; otherwise
            // they would remain pending for later pages.
            GCMAwardController::getInstance()->pendingAwards.clear();
            closeAll(driver);
        },
});

// The lottery window is never handed to the popup manager here, so it is taken off the running
// scene by its tag. That must happen before leaveRootScene, while its scene is still the running
// one. Resetting loginTreasure discards the result and amounts that drawnLottery writes.
void closeLottery(Driver& driver)
{
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        scene->removeChildByTag(LoginRewardWindow::kTag, true);
    }
    WorldData::shared()->loginTreasure.reset();
    leaveRootScene(driver);
}

// Calling create is enough to open this window, so its return value is not used.
RV_GALLERY_ENTRY({
    .name = "mission/LoginRewardWindow",
    .className = "LoginRewardWindow",
    .show = opensOnRoot([] { LoginRewardWindow::create(); }, "LoginRewardWindow/m_btnLottery"),
    .close = closeLottery,
});

/// The reels after a draw: each has stopped on its colour and every amount shows.
bool drawnLottery(Driver& driver, std::string* why)
{
    // Builds the same opener as the entry above and calls it at once. On failure the reason is
    // already the opener's to give, so it is just passed on.
    if (!opensOnRoot([] { LoginRewardWindow::create(); }, "LoginRewardWindow/m_btnLottery")(driver, why)) {
        return false;
    }
    LoginTreasureList& lottery = WorldData::shared()->loginTreasure;
    lottery.result = {2, 4, 1, 3};
    // One row per kind and one column per colour: kind 1, colour 3 is 50000. A row or column too
    // many fails to compile, while a missing one would quietly become zeros.
    constexpr int kAmounts[LoginTreasureList::kKinds][LoginTreasureList::kColours] = {
        {50, 100, 200, 500, 1000}, {5000, 10000, 20000, 50000, 100000}, {1, 2, 3, 4, 5}, {1, 2, 3, 5, 10}};
    for (int kind = 0; kind < LoginTreasureList::kKinds; ++kind) {
        for (int colour = 0; colour < LoginTreasureList::kColours; ++colour) {
            lottery.amount.at(kind).at(colour) = kAmounts[kind][colour];
        }
    }
    // A window that is not found and one of another type both end up as null here.
    auto* window = dynamic_cast<LoginRewardWindow*>(driver.find("LoginRewardWindow"));
    if (!window) {
        if (why) {
            *why = "no lottery window";
        }
        return false;
    }
    // Starts the draw directly, without a button press. The result and amounts have to be filled
    // in before this call.
    window->onLotteryCallbackHandler(nullptr);
    constexpr double kSpinSeconds = 30;
    // Thirty is the upper limit for the wait, which ends as soon as the window reports that it no
    // longer runs.
    if (!driver.runUntil([window] { return !window->isRunning(); }, kSpinSeconds)) {
        if (why) {
            *why = "the reels did not stop";
        }
        return false;
    }
    return true;
}

// drawnLottery already has the signature that show expects, so it is used without a wrapper.
RV_GALLERY_ENTRY({
    .name = "mission/LoginRewardWindowDrawn",
    .className = "LoginRewardWindow",
    .show = drawnLottery,
    .close = closeLottery,
});

} // namespace
} // namespace host
