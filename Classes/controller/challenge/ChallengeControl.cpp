/*
 * Sends the challenge requests and turns their replies into windows. A sendMsgFor… method raises a
 * waiting panel or a battle layer and sends one request; the reply comes back as a notice that
 * carries the operation type, and `onData` picks the screen to show from it. The reply's contents
 * are read from `stageData`, or from `reportData` for a battle report, so they have to be filled
 * before the notice goes out. A fight and the entry into the first stage of a line also wait for
 * an animation: two flags, cleared when the request is sent, must both be set before the result
 * opens.
 */
#include "controller/challenge/ChallengeControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/SaturatingMath.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/challenge/ChallengeBattleReportWindow.h"
#include "view/popup/challenge/ChallengeCovers.h"
#include "view/popup/challenge/ChallengeLoseWindow.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeWinWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "DceExperiment.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>

namespace {

// A `ret` of 0 is success; this value gets the player a message when entering a stage or speeding
// up a withdrawal, while other failures there close the layer or panel without one.
constexpr int32_t kRefused = -2;
// Any other fight result opens the lose window.
constexpr int32_t kVictory = 1;
/// Challenge states that lead to the main window; the others lead to the chapter map.
constexpr int32_t kNoRun = 0;
// State 0 or 2 opens the main window and closes the map; a state of 1, for example, opens the map.
constexpr int32_t kWithdrawing = 2;

void showAsPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

void showAsDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

// Closing acts on a window or layer that exists and never makes one just to close it.
void showOrUpdateMainWindow()
{
    if (ChallengeWindow::isShowed()) {
        ChallengeWindow::existing()->update();
    } else {
        showAsPage(ChallengeWindow::getInstance());
    }
}
void closeMainWindow()
{
    if (ChallengeWindow::isShowed()) {
        PopupWindowManager::getInstance()->removePopupView(ChallengeWindow::existing(), true, true);
    }
}
void showOrUpdateMap()
{
    if (ChallengeMap::isShowed()) {
        ChallengeMap::existing()->update();
    } else {
        showAsPage(ChallengeMap::getInstance());
    }
}
void closeMap()
{
    ChallengeMap::close();
}
void closeSearchLayer()
{
    if (ChallengeSearch* search = ChallengeSearch::existing()) {
        search->close();
    }
}
void closeVersusLayer()
{
    if (ChallengeVs* versus = ChallengeVs::existing()) {
        versus->close();
    }
}

} // namespace

// Made on the first call. The constructor registers the observer, so reply notices are handled
// only from then on.
ChallengeControl* ChallengeControl::getInstance()
{
    static ChallengeControl* instance = new ChallengeControl();
    return instance;
}

ChallengeControl::ChallengeControl()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &ChallengeControl::onData,
                                                                                    kReplyNotice);
}

ChallengeControl::~ChallengeControl()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kReplyNotice);
}

// The row belongs to the table and is null when the table or the id is missing; callers check for
// that.
engine::Dictionary* ChallengeControl::getStagelineDict(int32_t stageLineId)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("stageline");
    return table ? table->objectAs<engine::Dictionary>(std::to_string(stageLineId)) : nullptr;
}

// The lookup by key counts only if the row's own "id" matches; otherwise the table is scanned,
// skipping entries that are not dictionaries. Null when neither finds the stage.
engine::Dictionary* ChallengeControl::getStageDict(int32_t smallStageId)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("stage");
    if (!table) {
        return nullptr;
    }
    // Rows are stored under their id: the row found there is the one the scan would find first, without a scan over
    // the whole table for each medal of a chapter.
    if (auto* row = table->objectAs<engine::Dictionary>(std::to_string(smallStageId));
        row && row->valueForKey("id").intValue() == smallStageId) {
        return row;
    }
    for (const auto& entry : *table) {
        auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
        if (row && row->valueForKey("id").intValue() == smallStageId) {
            return row;
        }
    }
    return nullptr;
}

// `smallStage` goes out only with a battle report request, and null `troops` leave the army list
// empty.
void ChallengeControl::sendMsg(int32_t type, const std::vector<Troop>* troops, int32_t smallStage)
{
    DceExperiment request;
    request.set_type(type);
    if (type == ExperimentOp::BattleReport) {
        request.set_smallstage(smallStage);
    }
    if (troops) {
        for (const auto& [id, count] : *troops) {
            ExOptArmy* army = request.add_army();
            army->set_id(id);
            army->set_count(count);
        }
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceExperiment>, request, true);
}

void ChallengeControl::sendMsgForInit()
{
    showWatingPanel();
    sendMsg(ExperimentOp::State, nullptr);
}

void ChallengeControl::sendMsgForMoreArmy(const std::vector<Troop>& troops)
{
    // Both flags are cleared before the request goes out, so that one left over from an earlier
    // battle cannot pair with the new reply and open a result too early.
    battleAnimFinished = false;
    battleDataArrived = false;
    std::string name;
    std::string subname;
    // The names come from the stage line of the last stored reply, as the new one has not arrived
    // yet. Without a row the layer opens with empty texts.
    if (const engine::Dictionary* line = getStagelineDict(stageData.bigstage())) {
        name = langText(line->valueForKey("name").getString());
        subname = langText(line->valueForKey("subname").getString());
    }
    if (ChallengeSearch* search = ChallengeSearch::getInstance()) {
        search->open(name, subname);
    }
    sendMsg(ExperimentOp::EnterStage, &troops);
}

void ChallengeControl::sendMsgForFight(const std::vector<Troop>& troops)
{
    battleAnimFinished = false;
    battleDataArrived = false;
    if (ChallengeVs* versus = ChallengeVs::getInstance()) {
        versus->open();
    }
    sendMsg(ExperimentOp::Fight, &troops);
}

void ChallengeControl::sendMsgForWithdraw()
{
    showWatingPanel();
    sendMsg(ExperimentOp::Withdraw, nullptr);
}

void ChallengeControl::sendMsgForWithdrawSpeedUp()
{
    showWatingPanel();
    sendMsg(ExperimentOp::SpeedUpWithdrawal, nullptr);
}

void ChallengeControl::sendMsgForReport(int32_t smallStage)
{
    showWatingPanel();
    sendMsg(ExperimentOp::BattleReport, nullptr, smallStage);
}

// Summed afresh from the stored reply on each call, so repeated replies do not add up; the
// saturating addition keeps a huge total from wrapping to a negative number.
void ChallengeControl::updateCurPower()
{
    curPower = 0;
    for (const ExOptArmy& army : stageData.bigarmy()) {
        curPower = saturatingAdd(curPower, army.count());
    }
}

// The fight reply's `army` is summed here, as the challenge controller's own description gives, although the reply's
// wire description says the client uses nothing of it: nothing reads the sum yet.
void ChallengeControl::updateCurSmallStagePower()
{
    curSmallStagePower = 0;
    for (const ExOptArmy& army : stageData.army()) {
        curSmallStagePower = saturatingAdd(curSmallStagePower, army.count());
    }
}

// At most one panel is up at a time. A request sent while it shows keeps the same panel, which
// lets a follow-up request run under the one already there.
void ChallengeControl::showWatingPanel()
{
    if (waitingPanel) {
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getWinSize();
    waitingPanel = WaitingPanel::show(director.getRunningScene(), engine::Vec2(size.width / 2, size.height / 2), size,
                                      WaitingPanel::kDefaultOpacity, WaitingPanel::kDefaultDelay);
}

void ChallengeControl::removeWatingPanel()
{
    if (waitingPanel) {
        waitingPanel->remove();
    }
    // The null is what allows the next `showWatingPanel` to make a new panel.
    waitingPanel = nullptr;
}

// With a "startStage" of 101, a current small stage of 101 gives true and 102 gives false. A
// missing row also gives false, so entering then goes straight to the map.
bool ChallengeControl::atFirstStage() const
{
    const engine::Dictionary* line = getStagelineDict(stageData.bigstage());
    return line && stageData.smallstage() == line->valueForKey("startStage").intValue();
}

void ChallengeControl::onData(engine::Ref* object)
{
    const auto* boxed = dynamic_cast<engine::Integer*>(object);
    if (!boxed) {
        return;
    }
    const int32_t type = boxed->getValue();
    // Reports are kept apart, so looking at one does not replace the current run's data.
    const DseExperiment& reply = type == ExperimentOp::BattleReport ? reportData : stageData;
    const int32_t ret = reply.ret();
    switch (type) {
    case ExperimentOp::State:
        updateCurPower();
        removeWatingPanel();
        if (reply.state() == kNoRun || reply.state() == kWithdrawing) {
            showOrUpdateMainWindow();
            closeMap();
        } else {
            showOrUpdateMap();
        }
        break;
    case ExperimentOp::EnterStage: {
        updateCurPower();
        removeWatingPanel();
        const bool first = atFirstStage();
        if (ret == 0) {
            closeMainWindow();
            if (first) {
                // The break skips the closing of the search layer below. If the animation is still
                // running, the call returns at once and the layer stays up; otherwise the call
                // closes it itself.
                battleDataArrived = true;
                openBattleResultAfterCheckAnimAndData(true);
                break;
            }
            showOrUpdateMap();
        } else if (ret == kRefused) {
            showOrUpdateMainWindow();
            YesNoPanel::showYesPanel(langText("12"));
        }
        // Only a commitment that waits for its animation keeps the search layer; it must never stay and swallow.
        closeSearchLayer();
        break;
    }
    case ExperimentOp::Fight:
        updateCurPower();
        updateCurSmallStagePower();
        if (ret == 0) {
            battleDataArrived = true;
            openBattleResultAfterCheckAnimAndData(false);
        } else {
            // The arrival flag stays false here, so the end of the animation opens no result for a
            // failed fight.
            closeVersusLayer();
        }
        break;
    case ExperimentOp::Withdraw:
        // The panel raised for the withdrawal stays up through this second request and goes when
        // the State reply arrives.
        sendMsgForInit();
        closeMap();
        break;
    case ExperimentOp::SpeedUpWithdrawal:
        if (ret == 0) {
            updateCurPower();
            // Fetches the state again, whose reply chooses the window and removes the panel.
            sendMsgForInit();
        } else if (ret == kRefused) {
            removeWatingPanel();
            YesNoPanel::showYesPanel(langText("300049"));
        } else {
            removeWatingPanel();
        }
        break;
    case ExperimentOp::BattleReport:
        removeWatingPanel();
        if (ret == 0) {
            showAsDialog(ChallengeBattleReportWindow::create(reportData));
        } else {
            YesNoPanel::showYesPanel(langText("无法查到战报"));
        }
        break;
    default:
        break;
    }
}

// Does nothing until both the reply and the animation are done, so either may come first.
// `closeSearch` matters only for a stage entry; the fight path closes the versus layer instead.
void ChallengeControl::openBattleResultAfterCheckAnimAndData(bool closeSearch)
{
    if (!battleDataArrived || !battleAnimFinished) {
        return;
    }
    // Cleared before any window opens, so a second call for the same battle returns above and does
    // not show the result twice.
    battleDataArrived = false;
    battleAnimFinished = false;
    if (stageData.type() != ExperimentOp::Fight) {
        // The map opens as a page, or refreshes when it shows the stage line just entered.
        if (!ChallengeMap::isShowed()) {
            showAsPage(ChallengeMap::getInstance());
        } else if (stageData.thisbig() == stageData.bigstage()) {
            ChallengeMap::existing()->update();
        }
        if (closeSearch) {
            closeSearchLayer();
        }
        return;
    }
    if (stageData.result() == kVictory) {
        showAsDialog(ChallengeWinWindow::create());
        // A win that moves the run to another stage line has completed the one fought in. With
        // `thisbig` 3 and `bigstage` 4, the second window shows the name and medal of row 3; a
        // missing row gives empty texts.
        if (stageData.bigstage() != stageData.thisbig()) {
            const engine::Dictionary* line = getStagelineDict(stageData.thisbig());
            const std::string name = line ? langText(line->valueForKey("name").getString()) : std::string();
            const std::string medal = line ? line->valueForKey("medal").getString() : std::string();
            showAsDialog(ChallengeStageCompleteWindow::create(name, medal));
        }
    } else {
        showAsDialog(ChallengeLoseWindow::create());
    }
    closeVersusLayer();
}
