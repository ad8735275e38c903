// The stage challenges: the main page idle and returning, the chapter map, the stage set-up by progress, the search
// and versus layers, the victory with its report page, the defeat, the finished line, the battle report, the
// reward preview, the returning troops and the three first-version pages.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/RewardInfo.h"
#include "model/WorldData.h"
#include "view/popup/challenge/ChallengeAttackWindowV2.h"
#include "view/popup/challenge/ChallengeAwardPreviewWindow.h"
#include "view/popup/challenge/ChallengeBattleReportWindow.h"
#include "view/popup/challenge/ChallengeCovers.h"
#include "view/popup/challenge/ChallengeFirstVersion.h"
#include "view/popup/challenge/ChallengeLoseWindow.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeWinWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"
#include "view/popup/challenge/ChallengeWithdrawingWindow.h"

#include "DseExperiment.pb.h"

#include <functional>
#include <string>

namespace host {
namespace {

// Shows the challenge windows on made-up progress, with a show function and a close function for
// each entry. Except for the versus layer and the award preview, a show first fills the one shared
// stage record through standIn() and then makes its window, on the root scene or in the page
// frame. Makers wrapped in overTheMap() load the map's sheet first, and their entries must close
// with one of the two functions that let it go again. As the record is shared, what one entry
// leaves in it stays until the next standIn() clears it.
constexpr int32_t kFirstStage = 840001;
// standIn() tests for these two states: kInside gives the record type 3, and kReturning gives it a
// recovery time. The 0 of the idle entry gives neither.
constexpr int32_t kInside = 1;
constexpr int32_t kReturning = 2;
/// The line of thirty stages, and its first stage.
constexpr int32_t kThirtyStageLine = 3;
constexpr int32_t kThirtyStageFirst = 840026;

// Appends to a repeated field and never replaces a line with the same id, so the caller must start
// from an empty list. It serves both the player's army and the army part of the reward.
void addArmy(google::protobuf::RepeatedPtrField<ExOptArmy>& lines, int32_t id, int32_t count)
{
    ExOptArmy& line = *lines.Add();
    line.set_id(id);
    line.set_count(count);
}

// Appends one kind of soldier to a side of the battle report. The same helper fills the player's
// side and the other side, so the order of the calls is the order of the lines.
void addLine(google::protobuf::RepeatedPtrField<ExArmyData>& lines, int32_t id, int32_t left, int32_t kills,
             int32_t wounded)
{
    ExArmyData& line = *lines.Add();
    line.set_armyid(id);
    line.set_leftcnt(left);
    line.set_killcnt(kills);
    line.set_woundedcnt(wounded);
}

/// A challenge four stages into the first line, with a fight just won (or lost) on the stage before.
DseExperiment& standIn(int32_t state, int32_t result = 1, int32_t nextLine = 1)
{
    // The control's own record is filled in place and returned by reference, so a caller can still
    // change single fields of it, as two of the map entries do with the stage id.
    ChallengeControl* control = ChallengeControl::getInstance();
    DseExperiment& data = control->stageData;
    // The army, battle and reward lines below are appended, so without this a second showing would
    // double them.
    data.Clear();
    const int32_t now = WorldData::shared()->getWorldTime();
    data.set_type(state == kInside ? 3 : 0);
    data.set_state(state);
    data.set_bigstage(nextLine);
    // Stage ids count up from 840001: this is 840004, one past the 840003 set below as the stage
    // of the last fight.
    data.set_smallstage(kFirstStage + 3);
    data.set_maxsmallstage(3);
    // Times are absolute and start from the world time read once above. This one lies an hour and
    // a half ahead; the recovery time of a returning army lies 725 seconds ahead, which is 12
    // minutes and 5 seconds.
    data.set_lasttime(now + 5400);
    data.set_recoverytime(state == kReturning ? now + 725 : 0);
    data.set_thisbig(1);
    data.set_thissmall(kFirstStage + 2);
    data.set_result(result);
    addArmy(*data.mutable_bigarmy(), 107000, 1200);
    addArmy(*data.mutable_bigarmy(), 107100, 800);
    addArmy(*data.mutable_bigarmy(), 107200, 450);
    // The report has to agree with the army above: soldiers left and wounded together stay within
    // the count sent. For 107000 that is 1100 + 50 = 1150 out of 1200, and for 107100 it is 760 +
    // 20 = 780 out of 800.
    addLine(*data.mutable_battlefield(), 107000, 1100, 160, 50);
    addLine(*data.mutable_battlefield(), 107100, 760, 95, 20);
    addLine(*data.mutable_battlefield(), 107200, 430, 60, 10);
    addLine(*data.mutable_otherfield(), 107300, 85, 140, 0);
    addLine(*data.mutable_otherfield(), 107101, 40, 30, 0);
    ExReward& reward = *data.mutable_reward();
    for (int32_t id : {200001, 200021}) {
        ExBagItem& item = *reward.add_item();
        item.set_id(id);
        item.set_count(2);
    }
    addArmy(*reward.mutable_army(), 107100, 14);
    // An amount belongs to its place in the list, so the zeros must be added too: 3500 lands at
    // index 3 and 90 at index 5. Leaving out the zeros would move them to 0 and 1.
    for (int64_t amount : {0, 0, 0, 3500, 0, 90}) {
        reward.add_res(amount);
    }
    data.set_excnt(90);
    // Comes after the army lines are filled in. A caller that later changes the army through the
    // returned reference would have to call it again; the present ones change the stage id alone.
    control->updateCurPower();
    return data;
}

// Takes down the popups before leaving the scene they stand on.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

// The counterpart of page(): what was opened in the page frame is left through the frame, not
// through the root scene.
void closePage(Driver& driver)
{
    leavePageFrame(driver);
}

/// The challenge map's sheet: in the game the battle's outcome, the withdrawal and the stage rewards open over the
/// map or the challenge page, which hold it.
constexpr const char* kMapSheet = "challengeV2";

// Wraps a window maker so that the sheet is loaded just before the window is built. Loading
// happens when the entry is shown, not when it is registered, because it sits inside the returned
// function. That function is not mutable, so the maker it holds must be callable as const, which a
// plain lambda is.
template <typename Make>
auto overTheMap(Make make)
{
    return [make = std::move(make)] {
        RVReloadRes::do_resource_by_zpv_common_name(kMapSheet, true);
        return make();
    };
}

// The sheet goes last, once the window that draws from it has been taken down.
void closeAllOverTheMap(Driver& driver)
{
    closeAll(driver);
    RVReloadRes::do_resource_by_zpv_common_name(kMapSheet, false);
}

// The same order for a window shown through page(): first the frame, then the sheet.
void closePageOverTheMap(Driver& driver)
{
    closePage(driver);
    RVReloadRes::do_resource_by_zpv_common_name(kMapSheet, false);
}

// Turns a maker into a show function for the page frame. The maker runs only when the frame opens
// its content, so the stage record is filled afresh at each showing. The name in shown is passed
// on unchanged.
std::function<bool(Driver&, std::string*)> page(std::function<BasePopWindow*()> make, std::string shown)
{
    return opensInPageFrame(
        [make = std::move(make)] { PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false); },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeWindow",
    .className = "ChallengeWindow",
    .show = page(
        [] {
            // State 0 is neither inside nor returning, so the page finds a challenge that is idle
            // but has its progress and last fight filled in.
            standIn(0);
            return ChallengeWindow::getInstance();
        },
        "ChallengeWindow/m_startButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeWindow-returning",
    .show = page(
        [] {
            // Here the recovery time is set, 725 seconds ahead, and the entry looks for the
            // withdraw button instead of the start button.
            standIn(kReturning);
            return ChallengeWindow::getInstance();
        },
        "ChallengeWindow/m_withdrawBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeMap",
    .className = "ChallengeMap",
    .show = page(
        [] {
            standIn(kInside);
            return ChallengeMap::getInstance();
        },
        "ChallengeMap/m_armyNumLabel"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeMap-pages",
    .show = page(
        [] {
            // Puts the player in the second line and replaces the default 840004 with a stage
            // further on. The change is made before the map is fetched.
            standIn(kInside, 1, 2).set_smallstage(840023);
            ChallengeMap* map = ChallengeMap::getInstance();
            // The page is turned while the map is still in the maker's hands; page() adds it to
            // the view afterwards.
            map->gotoPage(1);
            return map;
        },
        "ChallengeMap/m_rightBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeMap-thirty",
    .className = "ChallengeMap",
    .show = page(
        [] {
            // 840026 + 12 gives 840038, the thirteenth of the thirty stages, which leaves stages
            // on both sides of the player's place.
            standIn(kInside, 1, kThirtyStageLine).set_smallstage(kThirtyStageFirst + 12);
            return ChallengeMap::getInstance();
        },
        "ChallengeMap/m_rightBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeAttackWindowV2",
    .className = "ChallengeAttackWindowV2",
    .show = popsUpOnRoot(
        [] {
            standIn(kInside);
            // Stage 840004 is the very one standIn() names as next, so the entry expects the
            // attack button.
            return ChallengeAttackWindowV2::create(kFirstStage + 3);
        },
        "ChallengeAttackWindowV2/m_btnAttack"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeAttackWindowV2-passed",
    .show = popsUpOnRoot(
        [] {
            standIn(kInside);
            // Stage 840003 is the one just won, one behind the player's place, so the entry
            // expects the report button.
            return ChallengeAttackWindowV2::create(kFirstStage + 2);
        },
        "ChallengeAttackWindowV2/m_btnReport"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeAttackWindowV2-ahead",
    .show = popsUpOnRoot(
        [] {
            standIn(kInside);
            // Stage 840010 lies six past the player's 840004 and cannot be fought yet, so the
            // entry expects the tip text.
            return ChallengeAttackWindowV2::create(kFirstStage + 9);
        },
        "ChallengeAttackWindowV2/m_tipsTxt"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeSearch",
    .show = opensOnRoot(
        [] {
            standIn(kInside);
            ChallengeSearch::getInstance()->open("The Border Hills", "Hold the passes against the raiders");
        },
        "ChallengeSearch/m_titleTxt"),
    .close =
        [](Driver& driver) {
            // The layer was opened by its own open() and is closed by its own close(). Asking for
            // an existing one allows for a show that failed before there was a layer.
            if (ChallengeSearch* search = ChallengeSearch::existing()) {
                search->close();
            }
            closeAll(driver);
        },
});

// Needs no stage record, so standIn() is not called.
RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeVs",
    .show = opensOnRoot([] { ChallengeVs::getInstance()->open(); }, "ChallengeVs/m_mainNode"),
    .close =
        [](Driver& driver) {
            // As with the search layer, nothing is closed when there is no layer, and the rest of
            // the clean-up runs either way.
            if (ChallengeVs* versus = ChallengeVs::existing()) {
                versus->close();
            }
            closeAll(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeWinWindow",
    .className = "ChallengeWinWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             standIn(kInside);
                             return ChallengeWinWindow::create();
                         }),
                         "ChallengeWinWindow/m_closeButton"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeWinWindow-report",
    .className = "ChallengeOutcomeWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             standIn(kInside);
                             ChallengeWinWindow* window = ChallengeWinWindow::create();
                             // Turned to the report before the window is handed over, so the entry
                             // can wait for a label of the report page.
                             window->onShowReport();
                             return window;
                         }),
                         "ChallengeWinWindow/m_backLabel"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeLoseWindow",
    .className = "ChallengeLoseWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             // A result of 0 marks the fight as lost; the armies, battle lines and
                             // reward stay the same as for a victory.
                             standIn(kInside, 0);
                             return ChallengeLoseWindow::create();
                         }),
                         "ChallengeLoseWindow/m_retryButton"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeStageCompleteWindow",
    .className = "ChallengeStageCompleteWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             standIn(kInside, 1, 2);
                             return ChallengeStageCompleteWindow::create("The Border Hills", "medal_1.png");
                         }),
                         "ChallengeStageCompleteWindow/m_titleTxt"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeBattleReportWindow",
    .className = "ChallengeBattleReportWindow",
    .show = popsUpOnRoot([] { return ChallengeBattleReportWindow::create(standIn(kInside)); },
                         "ChallengeBattleReportWindow/m_titleText"),
    .close = closeAll,
});

// The reward ids come in as one string, parted by upright bars, so no stage record is needed.
RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeAwardPreviewWindow",
    .className = "ChallengeAwardPreviewWindow",
    .show = popsUpOnRoot([] { return ChallengeAwardPreviewWindow::create("200001|200002|200005|200021|200026"); },
                         "ChallengeAwardPreviewWindow/m_titleTxt"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeWithdrawingWindow",
    .className = "ChallengeWithdrawingWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             // The returning state gives this window the recovery time that an
                             // army inside the challenge does not have.
                             standIn(kReturning);
                             return ChallengeWithdrawingWindow::create();
                         }),
                         "ChallengeWithdrawingWindow/m_trainBtn"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeResultWindow",
    .className = "ChallengeResultWindow",
    .show = page(overTheMap([] {
                     // A lost fight again, but shown in the page frame, so the close function must
                     // be the page's variant and not closeAllOverTheMap().
                     standIn(kInside, 0);
                     return ChallengeResultWindow::create();
                 }),
                 "ChallengeResultWindow/m_chooseBtn"),
    .close = closePageOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeRewardWindow",
    .className = "ChallengeRewardWindow",
    .show = popsUpOnRoot(overTheMap([] {
                             std::vector<RewardInfo*> rewards;
                             // The list is built from the reward of the shared record: two items,
                             // one kind of soldier and the resource amounts. The 90 passed below
                             // repeats the count that standIn() stores with set_excnt().
                             RewardInfo::getRewards(rewards, standIn(kInside).reward());
                             return ChallengeRewardWindow::create(rewards, 90, "Kill 220 enemy soldiers.");
                         }),
                         "ChallengeRewardWindow/m_closeButton"),
    .close = closeAllOverTheMap,
});

RV_GALLERY_ENTRY({
    .name = "challenge/ChallengeAttackWindow",
    .className = "ChallengeAttackWindow",
    .show = page(overTheMap([] {
                     standIn(kInside);
                     return ChallengeAttackWindow::getInstance();
                 }),
                 "ChallengeAttackWindow/m_chooseButton"),
    .close = closePageOverTheMap,
});

} // namespace
} // namespace host
