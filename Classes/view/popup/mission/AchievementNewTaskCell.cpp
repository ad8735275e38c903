/*
 * Shows one quest as a table row and lets its button do what the quest's state calls for. The
 * table cell creates the inner row once and afterwards only hands it another quest. Each new quest
 * passes through setData to animationCallBack, which redraws the row and drops any claim still
 * marked on it. onRewardBtnClick chooses between a special action, going to the target and
 * claiming. A claim sets m_claiming, shows a waiting panel and schedules recheckClaim, which waits
 * until the quest manager is no longer busy and then redraws the row.
 */
#include "view/popup/mission/AchievementNewTaskCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/MainManagerController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/QuestionInfo.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/mission/MissionDetailWindow.h"
#include "view/popup/mission/MissionShared.h"

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kRowTimeline = "1";
// The recheck is scheduled and cancelled under this one key, so dropClaimPanel can stop it without
// keeping a handle.
constexpr const char* kClaimRecheckKey = "mission_row_claim_recheck";

} // namespace

// --- the inner row ---------------------------------------------------------------------------------------------------

AchievementNewTaskCell::AchievementNewTaskCell() = default;
AchievementNewTaskCell::~AchievementNewTaskCell() = default;

bool AchievementNewTaskCell::init(QuestionInfo* quest, int index)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // animationCallBack returns early without a quest, so this look is what the button keeps when
    // the row is created with a null one.
    mission::setButtonLook(m_btnReward, mission::kClaimKey, mission::kClaimSprite);
    m_index = index;
    setData(quest, index);
    return true;
}

void AchievementNewTaskCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_btnReward", m_btnReward);
    bind.member("m_cellBG", m_cellBG);
    bind.member("m_picHead", m_picHead);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_progress", m_progress);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_rewardIcon0", m_rewardIcon0);
    bind.member("m_rewardIcon1", m_rewardIcon1);
    bind.member("m_rewardIcon2", m_rewardIcon2);
    bind.member("m_rewardNum0", m_rewardNum0);
    bind.member("m_rewardNum1", m_rewardNum1);
    bind.member("m_rewardNum2", m_rewardNum2);
    bind.handler("onRewardBtnClick", this, &AchievementNewTaskCell::onRewardBtnClick);
    bind.handler("onGoToBtnClick", this, &AchievementNewTaskCell::onGoToBtnClick);
}

// Also called when the row is reused for another quest, so the refresh has to clear whatever the
// previous quest left behind.
void AchievementNewTaskCell::setData(QuestionInfo* quest, int)
{
    m_quest = quest;
    animationCallBack();
}

// Stops the pending recheck together with the panel. A recheck left running could act on a later
// claim of the same row.
void AchievementNewTaskCell::dropClaimPanel()
{
    unschedule(kClaimRecheckKey);
    if (m_claimPanel) {
        m_claimPanel->remove();
        m_claimPanel = nullptr;
    }
}

void AchievementNewTaskCell::animationCallBack()
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed(kRowTimeline);
    }
    // The claim flag, the picture and the panel are cleared before the null check, so a row that
    // loses its quest does not keep them.
    m_claiming = false;
    if (m_picHead) {
        m_picHead->removeAllChildren();
    }
    dropClaimPanel();
    const QuestionInfo* quest = m_quest;
    if (!quest) {
        return;
    }
    // The checks on the button run in order and a later one overrides an earlier one. A quest that
    // is not complete, has gotoType 0 and stands at 3 of 5 ends up hidden; at 5 of 5 the progress
    // check shows the button again.
    const bool special = mission::isSpecial(quest->id);
    if (engine::ControlButton* button = m_btnReward) {
        if (quest->state == QuestNewManager::kStateComplete) {
            button->setVisible(true);
            mission::setButtonLook(button, special ? mission::kSpecialDoneKey : mission::kClaimKey,
                                   mission::kClaimSprite);
        } else if (quest->gotoType == 0) {
            button->setVisible(false);
        } else {
            button->setVisible(true);
            mission::setButtonLook(button, mission::kGoKey, mission::kGoSprite);
        }
        if (quest->progress >= quest->targetAmount) {
            button->setVisible(true);
            mission::setButtonLook(button, mission::kClaimKey, mission::kClaimSprite);
        }
        // Comes last so that a special quest in progress offers its own action whatever its
        // progress says: even at 1 of 1 it shows the go look.
        if (special && quest->state == QuestNewManager::kStateInProgress) {
            button->setVisible(true);
            mission::setButtonLook(button, mission::kGoKey, mission::kGoSprite);
        }
    }
    if (m_titleTxt) {
        m_titleTxt->setString(quest->name);
    }
    if (m_picHead && !quest->icon.empty()) {
        m_picHead->addChild(RVReloadRes::create_sprite(quest->icon));
    }
    mission::showProgress(m_progress, mission::progressRatio(quest->progress, quest->targetAmount), kBarWidth);
    mission::showProgressText(m_progressTxt, quest->progress, quest->targetAmount);
    mission::RewardSlots slots;
    slots.icons = {m_rewardIcon0, m_rewardIcon1, m_rewardIcon2};
    slots.amounts = {m_rewardNum0, m_rewardNum1, m_rewardNum2};
    slots.fill(quest->rewards);
}

// The order of the tests matters: the special quests are handled first and only while in progress,
// then the guard against a running claim, then the choice between going and claiming. A special
// quest that is complete falls through to the ordinary claim.
void AchievementNewTaskCell::onRewardBtnClick(engine::Ref*, engine::ControlEvent)
{
    QuestionInfo* quest = m_quest;
    if (!quest) {
        return;
    }
    const bool inProgress = quest->state == QuestNewManager::kStateInProgress;
    if (inProgress && (quest->id == mission::kRateGameQuest || quest->id == mission::kSocialWallQuest)) {
        if (quest->id == mission::kSocialWallQuest) {
            MainManagerController::getInstance()->gotoFBWall();
        } else {
            MainManagerController::getInstance()->updateGameVersion(nullptr);
        }
        // Only the look changes here. The branch is chosen by the quest's state, so another tap
        // while it is still in progress runs the same action again.
        mission::setButtonLook(m_btnReward, mission::kClaimKey, mission::kClaimSprite);
        return;
    }
    if (inProgress && quest->id == mission::kGoldStoreQuest) {
        PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(mission::kGoldStoreTab), false, true,
                                                          false);
        return;
    }
    QuestNewManager* quests = QuestNewManager::getInstance();
    // m_claiming covers this row and the manager's flag covers a reward being fetched elsewhere.
    // The guard also holds back going to the target, which would close the windows in the middle
    // of a claim.
    if (m_claiming || quests->isGettingMissionReward()) {
        return;
    }
    // A claim needs both the complete state and enough progress; if either is missing, the tap
    // leads to the target.
    if (quest->state != QuestNewManager::kStateComplete || quest->progress < quest->targetAmount) {
        // Kept alive: closing every window takes the row away with its table.
        engine::RefPtr<AchievementNewTaskCell> hold(this);
        // The quest gets a reference of its own, so it stays usable after the windows close
        // whatever m_quest holds by then.
        engine::RefPtr<QuestionInfo> target(quest);
        PopupWindowManager::getInstance()->removeAllPopupView();
        quests->goToMissionTarget(target.get());
        mission::postGuide("AC_go");
        mission::postGuide("AC_first");
        return;
    }
    mission::postResourceBounce(*quest);
    // The flag, the panel and the recheck are set up before the request is sent. A refresh that
    // arrives during the call then finds and clears them; set up afterwards, they would outlast
    // it.
    m_claiming = true;
    dropClaimPanel();
    m_claimPanel = MainManagerController::getInstance()->showWaitingPanel(m_btnReward, mission::kWaitOpacity);
    scheduleOnce([this](float delta) { recheckClaim(delta); }, kClaimRecheckKey, mission::kClaimRecheckSeconds);
    quests->getMissionReward(quest->id, false);
    mission::postGuide("AC_reward");
}

// Polls by scheduling itself again for as long as the manager is fetching a reward. A refresh in
// the meantime cancels the timer through dropClaimPanel, so the last step is reached only when
// none came.
void AchievementNewTaskCell::recheckClaim(float)
{
    if (!m_claiming) {
        return;
    }
    if (QuestNewManager::getInstance()->isGettingMissionReward()) {
        scheduleOnce([this](float delta) { recheckClaim(delta); }, kClaimRecheckKey, mission::kClaimRecheckSeconds);
        return;
    }
    // The guard ran out with no refresh: the claim was refused, and the row may be tapped again.
    animationCallBack();
}

void AchievementNewTaskCell::onGoToBtnClick(engine::Ref*, engine::ControlEvent)
{
    if (m_quest) {
        PopupWindowManager::getInstance()->addPopupInView(MissionDetailWindow::create(m_quest.getObject()), true, false,
                                                          false);
    }
}

// "AC_normal" gives the touch area; for other keys the button is returned only while it can be
// seen and pressed, otherwise null.
engine::Node* AchievementNewTaskCell::getGuideNode(const std::string& key) const
{
    if (key == "AC_normal") {
        return m_touchNode;
    }
    engine::ControlButton* button = m_btnReward;
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// --- the table cell --------------------------------------------------------------------------------------------------

AchievementNewTaskTableCell::AchievementNewTaskTableCell() = default;
AchievementNewTaskTableCell::~AchievementNewTaskTableCell() = default;

bool AchievementNewTaskTableCell::init(QuestionInfo* quest, int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    setData(quest, index);
    return true;
}

// Creating the row already passes the quest through its init, hence the early return. If creation
// fails, m_row stays null and the next call tries again.
void AchievementNewTaskTableCell::setData(QuestionInfo* quest, int index)
{
    if (!m_row) {
        m_row = AchievementNewTaskCell::create(quest, index);
        if (m_row) {
            addChild(m_row);
        }
        return;
    }
    m_row->setData(quest, index);
}

engine::Node* AchievementNewTaskTableCell::getGuideNode(const std::string& key) const
{
    if (!m_row) {
        return nullptr;
    }
    if (key == "AC_normal") {
        return m_row->getGuideNode(key);
    }
    // These two keys take the button directly, without the check for visible and enabled that the
    // row's own getGuideNode makes. A key not named here gives null.
    if (key == "AC_first" || key == "AC_go") {
        return m_row->getRewardButton();
    }
    return nullptr;
}
