#pragma once
// The challenge mode's one controller: it sends every challenge request, keeps the last replies for the windows and
// decides which challenge window shows, refreshes or closes when a reply arrives.

#include "Ext/SafeObject.h"

#include "engine/base/Ref.h"

#include "DseExperiment.pb.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Dictionary;
} // namespace engine

class WaitingPanel;

class ChallengeControl : public engine::Ref {
public:
    /// Posted by the reply handler with the reply's type as an integer object.
    static constexpr const char* kReplyNotice = "msgChallengeBack";

    /// One chosen troop: its id and its soldiers.
    using Troop = std::pair<int32_t, int32_t>;

    static ChallengeControl* getInstance();
    ~ChallengeControl() override;

    /// The "stageline" row of a stage line, or null.
    static engine::Dictionary* getStagelineDict(int32_t stageLineId);
    /// The first "stage" row whose "id" is the small stage, or null.
    static engine::Dictionary* getStageDict(int32_t smallStageId);

    void sendMsgForInit();
    void sendMsgForMoreArmy(const std::vector<Troop>& troops);
    void sendMsgForFight(const std::vector<Troop>& troops);
    void sendMsgForWithdraw();
    void sendMsgForWithdrawSpeedUp();
    void sendMsgForReport(int32_t smallStage);

    int32_t getCurPower() const { return curPower; }
    void setBattleAnimFinished() { battleAnimFinished = true; }
    /// Shows the outcome once both the animation and the reply are in.
    void openBattleResultAfterCheckAnimAndData(bool closeSearch);
    void updateCurPower();
    void updateCurSmallStagePower();
    void showWatingPanel();
    void removeWatingPanel();
    /// The observer of `kReplyNotice`.
    void onData(engine::Ref* type);

    /// The last reply of every type but 6.
    DseExperiment stageData;
    /// The last battle report (type 6).
    DseExperiment reportData;
    bool battleAnimFinished = false;
    bool battleDataArrived = false;
    SafeObject<WaitingPanel> waitingPanel;
    int32_t curPower = 0;
    int32_t curSmallStagePower = 0;

private:
    ChallengeControl();
    void sendMsg(int32_t type, const std::vector<Troop>* troops, int32_t smallStage = 0);
    /// Whether the current small stage opens the current stage line.
    bool atFirstStage() const;
};
