/*
 * Fills the mission page from the quest book and sends the player's claim or go request back to
 * it. `refreshView` is the centre: it runs on entering and on each state notice, picks the
 * recommended quest, lists other quests, then reloads the table, which asks back through the data
 * source methods. A claim puts up a waiting panel and a timer; the next refresh clears both, or
 * `recheckClaim` does once the quest book is no longer busy. These steps share `m_recommendTask`,
 * `m_taskList` and `m_claimPanel`, so their order matters.
 */
#include "view/popup/mission/MissionNewWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/QuestionInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/mission/AchievementNewTaskCell.h"
#include "view/popup/mission/MissionDetailWindow.h"
#include "view/popup/mission/MissionShared.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSheets[] = {515, 502, 504};
constexpr int kPageShowType = 5;
constexpr const char* kTitleKey = "150000";
constexpr int kTableTouchPriority = 2;
/// The layout height of the background that the list grows with, beyond the screen's share.
constexpr float kListGrowthCut = 50;
constexpr float kEmptyListHeight = 150;
constexpr float kListBgWidthPad = 20;
constexpr float kListBgHeightPad = 35;
constexpr float kListBgRowsPad = 15;
constexpr float kPanelBarWidth = 212;
/// The list's order: every done quest before every quest in progress.
constexpr int kStateWeight = 10'000'000;
// Amounts in the resource bar are cut down to a multiple of this.
constexpr int kResourceStep = 100;
constexpr float kBounceScale = 1.2F;
constexpr float kBounceSeconds = 0.1F;
constexpr const char* kRefreshTimeline = "Refresh";
constexpr const char* kClaimRecheckKey = "mission_claim_recheck";
/// Where the resource bar's entries stand with and without iron.
constexpr float kWoodX2 = -109;
constexpr float kFoodX2 = 47;
constexpr float kWoodX3 = -169;
constexpr float kFoodX3 = -43;
constexpr float kIronX3 = 82;

// The state decides first and `order2` only breaks ties within one state: with equal states,
// `order2` 7 comes before 12. This holds while `order2` values differ by less than `kStateWeight`.
// The sum is an int, so the state must stay below about 214.
int sortKey(const QuestionInfo* quest)
{
    return quest->order2 + quest->state * kStateWeight;
}

// Quests in any other state never reach the list.
bool isActive(const QuestionInfo& quest)
{
    return quest.state == QuestNewManager::kStateInProgress || quest.state == QuestNewManager::kStateComplete;
}

} // namespace

MissionNewWindow::MissionNewWindow() = default;
MissionNewWindow::~MissionNewWindow() = default;

bool MissionNewWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet("Zpv_Common/Zpv_Common_%d.plist", sheet);
    }
    setShowUItype(kPageShowType);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    setWindowTitleName(langText(kTitleKey), "");

    if (m_viewBg) {
        // Both heights are cut to whole units. If the background grows from 600 to 850, the list
        // gains 850 - 600 - 50 = 200. The first height has to be read before `changeShowBgHeight`
        // alters it.
        const auto before = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height));
        changeShowBgHeight(m_viewBg);
        const auto extra =
            static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height - before - kListGrowthCut));
        if (m_listContainer) {
            const engine::Size size = m_listContainer->getContentSize();
            m_listContainer->setContentSize({size.width, size.height + extra});
            // Lowering y by the height just added makes the container grow downwards: one placed
            // by its bottom edge keeps its top where it was.
            m_listContainer->setPositionY(m_listContainer->getPositionY() - extra);
        }
    }
    // Both arrays must exist before the table, since the data source methods read `m_taskList`
    // without a null test. They stay empty until `onEnter` calls `refreshView`.
    m_taskList = engine::Array::create();
    m_createdRows = engine::Array::create();
    const engine::Size listSize = m_listContainer ? m_listContainer->getContentSize() : engine::Size{};
    m_table = engine::TableView::create(this, listSize);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setDelegate(this);
    m_table->setTouchPriority(kTableTouchPriority);
    if (m_listContainer) {
        m_listContainer->addChild(m_table);
    }
    mission::setButtonLook(m_btnReward, mission::kClaimKey, mission::kClaimSprite);
    return true;
}

// The strings must match the names in the layout. The null tests throughout the class cover
// members that the layout does not supply.
void MissionNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_contentbg", m_contentbg);
    bind.member("m_noQuestText", m_noQuestText);
    bind.member("m_recommandBG", m_recommandBG);
    bind.member("m_flag", m_flag);
    bind.member("m_notaskLable", m_notaskLable);
    bind.member("m_headNode", m_headNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_labelMain", m_labelMain);
    bind.member("m_rewardStringLabel", m_rewardStringLabel);
    bind.member("m_progress", m_progress);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_rewardIcon0", m_rewardIcon0);
    bind.member("m_rewardIcon1", m_rewardIcon1);
    bind.member("m_rewardIcon2", m_rewardIcon2);
    bind.member("m_rewardNum0", m_rewardNum0);
    bind.member("m_rewardNum1", m_rewardNum1);
    bind.member("m_rewardNum2", m_rewardNum2);
    bind.member("m_goInfoBtn", m_goInfoBtn);
    bind.member("m_btnReward", m_btnReward);
    bind.member("m_woodBar", m_woodBar);
    bind.member("m_foodBar", m_foodBar);
    bind.member("m_ironBar", m_ironBar);
    bind.member("m_wood", m_wood);
    bind.member("m_food", m_food);
    bind.member("m_iron", m_iron);
    bind.member("m_mainQuestBg", m_mainQuestBg);
    bind.member("m_dropNode", m_dropNode);
    bind.member("m_resBar", m_resBar);
    bind.member("m_woodIcon", m_woodIcon);
    bind.member("m_foodIcon", m_foodIcon);
    bind.member("m_ironIcon", m_ironIcon);
    bind.handler("onGoInfoBtnClick", this, &MissionNewWindow::onGoInfoBtnClick);
    bind.handler("onRewardBtnClick", this, &MissionNewWindow::onRewardBtnClick);
}

// The observers are set on each entry because they last only until the exit. The direct call to
// `refreshView` gives the page its first content without waiting for a notice.
void MissionNewWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(mission::kStateNotice, &MissionNewWindow::refreshView);
    observeUntilExit("city_resources_update", &MissionNewWindow::updateResBar);
    observeUntilExit(mission::kBounceNotice, &MissionNewWindow::onPlayResGet);
    setWindowTitleName(langText(kTitleKey), "");
    refreshView();
}

void MissionNewWindow::onExit()
{
    BasePopWindow::onExit();
    mission::postGuide("AC_back");
}

// Timer and panel go together: a timer left behind could run against the panel of a later claim.
// Calling this with no claim pending does nothing harmful, so `refreshView` does it every time.
void MissionNewWindow::dropClaimPanel()
{
    unschedule(kClaimRecheckKey);
    if (m_claimPanel) {
        m_claimPanel->remove();
        m_claimPanel = nullptr;
    }
}

// A refresh also ends a pending claim: dropping the panel here is what tells `recheckClaim` that
// an answer came.
void MissionNewWindow::refreshView(engine::Ref*)
{
    dropClaimPanel();
    m_taskList->removeAllObjects();
    m_createdRows->removeAllObjects();
    updateResBar();
    // This must come before the loop below, which leaves out whatever `m_recommendTask` holds. Run
    // later, the loop would compare with the previous choice and could list the new one twice on
    // the page.
    setRecommendTaskInfo(0);

    engine::Array* candidates = engine::Array::create();
    for (const auto& [id, quest] : QuestNewManager::getInstance()->getActiveQuests()) {
        if (!quest || (m_recommendTask && m_recommendTask->id == quest->id)) {
            continue;
        }
        if (quest->taskType == QuestNewManager::kTypeListed && isActive(*quest)) {
            candidates->addObject(quest.getObject());
        }
    }
    // Sorting comes before the cut to `kListedTasks`, so the three rows are the first of all
    // candidates and not the first three met in the map.
    candidates->sort([](engine::Ref* a, engine::Ref* b) {
        return shortTasklist(static_cast<QuestionInfo*>(a), static_cast<QuestionInfo*>(b));
    });
    for (size_t i = 0; i < candidates->count() && i < static_cast<size_t>(kListedTasks); ++i) {
        m_taskList->addObject(candidates->objectAt<engine::Ref>(i));
    }
    if (m_taskList->count() == 0) {
        if (m_noQuestText) {
            m_noQuestText->setString(langText("150005"));
            m_noQuestText->setVisible(true);
        }
        if (m_contentbg && m_listContainer) {
            m_contentbg->setPreferredSize(
                {m_listContainer->getContentSize().width + kListBgWidthPad, kEmptyListHeight});
        }
    } else if (m_noQuestText) {
        m_noQuestText->setVisible(false);
    }

    // Read before `reloadData`, because the reload asks for the row count and
    // `numberOfCellsInTableView` then overwrites `m_shownRows`.
    const bool hadRows = m_shownRows > 0;
    const engine::Vec2 saved = m_table->getContentOffset();
    m_table->reloadData();
    // On the first fill, or after an empty list, there is no scroll position worth keeping, so the
    // one set by the reload stands. The same goes for a saved y above 0.
    if (!hadRows || saved.y > 0) {
        return;
    }
    const float low = m_table->minContainerOffset().y;
    const float high = m_table->maxContainerOffset().y;
    // The new list may be shorter than the old one, so the saved offset is fitted to the new
    // range. `std::clamp` needs its lower bound not to exceed the upper; rows shorter than the
    // view can break that. With low 205 and high 0, `std::min` makes both bounds 0.
    m_table->setContentOffset({saved.x, std::clamp(saved.y, std::min(low, high), high)}, false);
}

bool MissionNewWindow::shortTasklist(const QuestionInfo* a, const QuestionInfo* b)
{
    return sortKey(a) < sortKey(b);
}

void MissionNewWindow::updateResBar(engine::Ref*)
{
    const ShortageInfo& res = WorldData::shared()->resources;
    // Integer division drops the rest: 12,345 / 100 * 100 gives 12,300, which is then formatted.
    // An amount below 100 shows as 0.
    const auto rounded = [](int64_t amount) { return RV_ITOA_K(amount / kResourceStep * kResourceStep); };
    if (m_wood) {
        m_wood->setString(rounded(res.wood));
    }
    if (m_food) {
        m_food->setString(rounded(res.food));
    }
    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // Iron takes part from the main building level in `extraResLevel1` on. Below it the iron bar
    // is hidden and wood and food use the two-entry positions; from it on, all three move to the
    // three-entry ones.
    const bool iron = buildings->getMainBuildingLv() >= buildings->extraResLevel1;
    if (iron && m_iron) {
        m_iron->setString(rounded(res.iron));
    }
    if (m_woodBar) {
        m_woodBar->setPositionX(iron ? kWoodX3 : kWoodX2);
    }
    if (m_foodBar) {
        m_foodBar->setPositionX(iron ? kFoodX3 : kFoodX2);
    }
    if (m_ironBar) {
        m_ironBar->setVisible(iron);
        if (iron) {
            m_ironBar->setPositionX(kIronX3);
        }
    }
}

// The posted number is an index into wood, food, iron, so 1 bounces the food amount. Another kind
// of object, a null, a number outside 0 to 2 or an unbound label is ignored.
void MissionNewWindow::onPlayResGet(engine::Ref* object)
{
    auto* index = dynamic_cast<engine::Integer*>(object);
    if (!index) {
        return;
    }
    RVLabel* labels[] = {m_wood, m_food, m_iron};
    const int at = index->getValue();
    if (at < 0 || at >= static_cast<int>(std::size(labels)) || !labels[at]) {
        return;
    }
    // A bounce still running is stopped first, so that two do not pull at the scale together. Both
    // steps scale to fixed values, so a label caught halfway still ends at 1.0.
    labels[at]->stopAllActions();
    labels[at]->runAction(engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kBounceScale),
                                                   engine::ScaleTo::create(kBounceSeconds, 1.0F)));
}

void MissionNewWindow::showPanelParts(bool shown)
{
    engine::Node* parts[] = {m_recommandBG, m_flag, m_rewardIcon0, m_rewardIcon1, m_rewardIcon2};
    for (engine::Node* part : parts) {
        if (part) {
            part->setVisible(shown);
        }
    }
}

void MissionNewWindow::setRecommendTaskInfo(float)
{
    QuestionInfo* candidate = QuestNewManager::getInstance()->getRecommendQuest(true);
    if (candidate) {
        if (m_notaskLable) {
            m_notaskLable->setVisible(false);
        }
        // Hidden for lack of a quest, the panel comes back with the next one.
        if (m_recommandBG) {
            m_recommandBG->setVisible(true);
        }
        if (m_flag) {
            m_flag->setVisible(true);
        }
    } else {
        showPanelParts(false);
        if (m_notaskLable) {
            m_notaskLable->setString(langText("150013"));
            m_notaskLable->setVisible(true);
        }
    }
    // Compared by object, not by id. The texts and the button are refilled below only when the
    // choice has changed.
    if (candidate == m_recommendTask.getObject()) {
        return;
    }
    engine::AnimationManager* animations = getAnimManager();
    if (m_recommendTask && animations) {
        // With a quest already on show, the change is animated: the panel is filled from the old
        // quest, the timeline runs, and its end calls `updateRecommendTask` again for the new one.
        // The callback is set after the first call because that call clears it, and
        // `m_recommendTask` changes only after the old quest has been drawn.
        updateRecommendTask();
        animations->setAnimationCompletedCallback(this, &MissionNewWindow::updateRecommendTask);
        m_recommendTask = candidate;
        animations->runAnimationsForSequenceNamed(kRefreshTimeline);
        return;
    }
    // With no earlier quest or no animation manager there is nothing to play, so the panel is
    // filled at once.
    m_recommendTask = candidate;
    updateRecommendTask();
}

void MissionNewWindow::updateRecommendTask()
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        // This may be running as the callback itself. Clearing it keeps a later animation from
        // refilling the panel unasked.
        animations->clearAnimationCompletedCallback();
    }
    QuestionInfo* quest = m_recommendTask;
    if (m_notaskLable) {
        m_notaskLable->setVisible(!quest);
    }
    if (!quest) {
        showPanelParts(false);
        if (m_notaskLable) {
            m_notaskLable->setString(langText("150013"));
        }
        return;
    }
    if (m_btnReward) {
        // The button starts disabled and is enabled again in two cases: a done quest can be
        // claimed, and an unfinished one whose `gotoType` is among the three below can be gone to.
        // Any other unfinished quest has no action here, so its button is hidden.
        m_btnReward->setEnabled(false);
        if (quest->state == QuestNewManager::kStateComplete) {
            m_btnReward->setEnabled(true);
            mission::setButtonLook(m_btnReward, mission::kClaimKey, mission::kClaimSprite);
        } else if (quest->gotoType == QuestNewManager::kGotoFreeSlot ||
                   quest->gotoType == QuestNewManager::kGotoBuilding ||
                   quest->gotoType == QuestNewManager::kGotoWorldPoint) {
            m_btnReward->setEnabled(true);
            m_btnReward->setVisible(true);
            mission::setButtonLook(m_btnReward, mission::kGoKey, mission::kGoSprite);
        } else {
            m_btnReward->setVisible(false);
            mission::setButtonLook(m_btnReward, mission::kClaimKey, mission::kClaimSprite);
        }
    }
    if (m_nameTxt) {
        m_nameTxt->setString(quest->name);
    }
    if (m_descTxt) {
        m_descTxt->setString(quest->title);
    }
    if (m_rewardStringLabel) {
        m_rewardStringLabel->setString(langText("150001"));
    }
    if (m_labelMain) {
        m_labelMain->setString(langText("150004"));
    }
    mission::showProgressText(m_progressTxt, quest->progress, quest->targetAmount);
    mission::showProgress(m_progress, mission::progressRatio(quest->progress, quest->targetAmount), kPanelBarWidth);
    if (m_headNode) {
        // The old icon is removed even when the new quest has none; otherwise icons would pile up
        // or a wrong one would stay.
        m_headNode->removeAllChildren();
        if (!quest->icon.empty()) {
            engine::Sprite* icon = RVReloadRes::create_sprite(quest->icon);
            icon->setAnchorPoint({0.5F, 0.5F});
            m_headNode->addChild(icon);
        }
    }
    mission::RewardSlots slots;
    slots.icons = {m_rewardIcon0, m_rewardIcon1, m_rewardIcon2};
    slots.amounts = {m_rewardNum0, m_rewardNum1, m_rewardNum2};
    slots.fill(quest->rewards);
}

void MissionNewWindow::onRewardBtnClick(engine::Ref*, engine::ControlEvent)
{
    QuestNewManager* quests = QuestNewManager::getInstance();
    QuestionInfo* quest = m_recommendTask;
    // One claim at a time: while the quest book waits for an answer, a further press does nothing,
    // whether it would claim or go.
    if (quests->isGettingMissionReward() || !quest) {
        return;
    }
    if (quest->state != QuestNewManager::kStateComplete) {
        // Kept alive: closing every window takes this one away.
        engine::RefPtr<MissionNewWindow> hold(this);
        // The target is passed on before the windows close, while the quest is still held by this
        // page.
        quests->goToMissionTarget(quest);
        PopupWindowManager::getInstance()->removeAllPopupView();
        return;
    }
    if (m_btnReward) {
        m_btnReward->setEnabled(false);
    }
    mission::postResourceBounce(*quest);
    // This must precede the next two lines: it removes an older panel, and it unschedules the same
    // key that the new timer uses.
    dropClaimPanel();
    m_claimPanel = MainManagerController::getInstance()->showWaitingPanel(m_btnReward, mission::kWaitOpacity);
    scheduleOnce([this](float delta) { recheckClaim(delta); }, kClaimRecheckKey, mission::kClaimRecheckSeconds);
    // The claim is sent last. Should a refresh arrive from within this call, it finds the panel
    // and the timer in place and can clear both.
    quests->getMissionReward(quest->id, true);
    mission::postGuide("AC_reward");
}

// Runs once per scheduling and renews itself while the quest book is still busy. No panel means
// that a refresh has already settled the claim, so nothing is left to do.
void MissionNewWindow::recheckClaim(float)
{
    if (!m_claimPanel) {
        return;
    }
    if (QuestNewManager::getInstance()->isGettingMissionReward()) {
        scheduleOnce([this](float delta) { recheckClaim(delta); }, kClaimRecheckKey, mission::kClaimRecheckSeconds);
        return;
    }
    // No refresh came: the server refused the claim. The button acts on the quest as it stands now.
    dropClaimPanel();
    // Refilling enables the button that the claim had disabled, if the quest still allows an
    // action.
    updateRecommendTask();
}

void MissionNewWindow::onGoInfoBtnClick(engine::Ref*, engine::ControlEvent)
{
    if (!m_recommendTask) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(MissionDetailWindow::create(m_recommendTask.getObject()), true,
                                                      false, false);
}

engine::Node* MissionNewWindow::getGuideNode(const std::string& key)
{
    QuestionInfo* quest = m_recommendTask;
    if (key == "AC_back") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
    }
    // `AC_reward` and `AC_go` name the same button in its two roles. For a given quest just one of
    // them yields it: the first when the quest is done, the second otherwise.
    if (key == "AC_reward") {
        return quest && quest->state == QuestNewManager::kStateComplete ? m_btnReward.getObject() : nullptr;
    }
    if (key == "AC_go") {
        return quest && quest->state != QuestNewManager::kStateComplete ? m_btnReward.getObject() : nullptr;
    }
    if (key == "AC_first" || key == "AC_normal") {
        if (m_taskList->count() == 0) {
            return nullptr;
        }
        // The row is null when the table has no cell at index 0 at the moment, and the tutorial
        // then gets null. Otherwise the row itself resolves the key.
        auto* row = dynamic_cast<AchievementNewTaskTableCell*>(m_table->cellAtIndex(0));
        return row ? row->getGuideNode(key) : nullptr;
    }
    return nullptr;
}

// --- the list --------------------------------------------------------------------------------------------------------

unsigned MissionNewWindow::numberOfCellsInTableView(engine::TableView*)
{
    // More than a count: it records the rows for the next `refreshView` and fits the background to
    // them. With a list 400 high, no rows give 150, one row gives 195 + 15 = 210, and three rows
    // need 585, more than the list holds, so the background stops at 400 + 35 = 435.
    const auto rows = static_cast<unsigned>(m_taskList->count());
    m_shownRows = rows;
    if (m_contentbg && m_listContainer) {
        const engine::Size list = m_listContainer->getContentSize();
        const float width = list.width + kListBgWidthPad;
        if (rows == 0) {
            m_contentbg->setPreferredSize({width, kEmptyListHeight});
        } else if (static_cast<float>(rows) * kRowHeight > list.height) {
            m_contentbg->setPreferredSize({width, list.height + kListBgHeightPad});
        } else {
            m_contentbg->setPreferredSize({width, static_cast<float>(rows) * kRowHeight + kListBgRowsPad});
        }
    }
    return rows;
}

engine::Size MissionNewWindow::cellSizeForTable(engine::TableView*)
{
    return {kRowWidth, kRowHeight};
}

// A row that scrolled out is refilled instead of building a new one. New rows are also collected
// in `m_createdRows`, which `refreshView` empties before each reload. An index past the list gives
// null.
engine::TableViewCell* MissionNewWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_taskList->count()) {
        return nullptr;
    }
    auto* quest = m_taskList->objectAt<QuestionInfo>(idx);
    if (auto* row = dynamic_cast<AchievementNewTaskTableCell*>(table->dequeueCell(""))) {
        row->setData(quest, static_cast<int>(idx));
        return row;
    }
    AchievementNewTaskTableCell* row = AchievementNewTaskTableCell::create(quest, static_cast<int>(idx));
    m_createdRows->addObject(row);
    return row;
}

void MissionNewWindow::scrollViewDidScroll(engine::ScrollView* view)
{
    // The table may report scrolling before `m_table` is assigned in `init`, and other views are
    // not this method's concern.
    if (!m_table || view != m_table.getObject()) {
        return;
    }
    const float low = m_table->minContainerOffset().y;
    // Stops the list at its lower limit instead of letting it be pulled past it. The test is
    // strict, so a further notice caused by this correction finds y equal to low and ends there.
    if (m_table->getContentOffset().y < low) {
        m_table->setContentOffset({0, low}, false);
    }
}
