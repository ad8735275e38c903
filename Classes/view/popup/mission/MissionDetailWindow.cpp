/*
 * Shows one quest with its progress and a table of its rewards, and routes the reward button by
 * the quest's id and state. init settles the sizes first and builds the table from them, while
 * refreshWindow redraws what depends on the quest's state. That refresh runs at the end of init,
 * on entering and on the state notice. The window is the table's delegate, so rows come from
 * gridAtIndex, which creates a row or refills a recycled one through setData.
 */
#include "view/popup/mission/MissionDetailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/QuestionInfo.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/mission/MissionShared.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kTitleKey = "150000";
constexpr int kTableTouchPriority = 3;
// init loads these sheets and the cleanup function releases them from the same array, so a sheet
// added here is handled at both ends.
constexpr int kGeneralSheets[] = {101, 102};

} // namespace

// --- a reward row ----------------------------------------------------------------------------------------------------

AchievementDetailRewardCell::AchievementDetailRewardCell() = default;
AchievementDetailRewardCell::~AchievementDetailRewardCell() = default;

// The layout has to load before setData, which writes into the nodes that loading binds.
bool AchievementDetailRewardCell::init(QuestionInfo* quest, int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(quest, index);
    return true;
}

void AchievementDetailRewardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_numText", m_numText);
}

// Fills the row for one reward, whether the row is new or reused. The early returns leave it
// blank, which is why the old picture and texts are cleared before anything is checked. The index
// must be below the reward count; gridAtIndex sees to that.
void AchievementDetailRewardCell::setData(QuestionInfo* quest, int index)
{
    m_quest = quest;
    m_index = index;
    // A recycled row shows only this reward.
    if (m_picNode) {
        m_picNode->removeAllChildren();
    }
    for (RVLabel* label : {m_nameText.getObject(), m_numText.getObject()}) {
        if (label) {
            label->setString("");
        }
    }
    if (!quest) {
        return;
    }
    const mission::RewardEntry reward = mission::rewardEntryAt(quest->rewards, static_cast<size_t>(index));
    RewardNewManager* rewards = RewardNewManager::getInstance();
    // For equipment the value is the number that names the icon, so a value of 1001 looks up the
    // path for "1001". Zero leaves the row blank.
    if (reward.type == reward_type::kEquip) {
        if (reward.value == 0) {
            return;
        }
        engine::Sprite* icon =
            RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(reward.value)), true, kLoadSpriteOther);
        RVUsualMeths::setSpriteMaxSize(icon, kItemIconSize, true);
        if (m_picNode) {
            m_picNode->addChild(icon);
        }
        // A piece of equipment shows its picture and a count of one, without a name.
        if (m_numText) {
            m_numText->setString("1");
        }
        return;
    }
    // Goods without an id stay blank too. Other kinds go on with a value of 0, since their picture
    // and name are looked up by type and value together.
    if (reward.type == reward_type::kGoods && reward.value == 0) {
        return;
    }
    if (m_picNode) {
        engine::Scale9Sprite* picture =
            RVReloadRes::create_scale_9sprite(rewards->getPicByTypeHandle(reward.type, reward.value));
        picture->setAnchorPoint({0.5F, 0.5F});
        m_picNode->addChild(picture);
    }
    if (m_nameText) {
        m_nameText->setString(rewards->getNameByTypeHandle(reward.type, reward.value));
    }
    if (m_numText) {
        m_numText->setString(RV_ITOA(reward.amount));
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

MissionDetailWindow::MissionDetailWindow() = default;
MissionDetailWindow::~MissionDetailWindow() = default;

// A null quest fails here, which is why refreshWindow and the button handler use m_quest without a
// check. The order below matters: the background's growth sets the list's size, the table takes
// that size, and refreshWindow comes last because it reloads the table.
bool MissionDetailWindow::init(QuestionInfo* quest)
{
    if (!BasePopWindow::init() || !quest) {
        return false;
    }
    m_quest = quest;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    setWindowTitleName(langText(kTitleKey), "");
    for (const int sheet : kGeneralSheets) {
        RVReloadRes::do_resource_by_general_index(sheet, true);
    }
    // The function captures nothing, so it does not depend on the window's members when it runs.
    setCleanupFunction([] {
        for (const int sheet : kGeneralSheets) {
            RVReloadRes::do_resource_by_general_index(sheet, false);
        }
    });
    int stretch = 0;
    if (m_buildBG) {
        const float before = m_buildBG->getContentSize().height;
        changeShowBgHeight(m_buildBG);
        // The background's extra height goes to the list, and the lower node moves down by the
        // same amount to stay beneath it. Growth from 700 to 852.5 gives 152; the fraction is
        // dropped once, so both use the same whole number.
        stretch = static_cast<int>(m_buildBG->getContentSize().height - before);
    }
    if (stretch > 0 && m_rewardListNode) {
        const engine::Size size = m_rewardListNode->getContentSize();
        m_rewardListNode->setContentSize({size.width, size.height + static_cast<float>(stretch)});
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(stretch));
    }
    // Must exist before the table asks for rows, since gridAtIndex puts each new row in it.
    m_cells = engine::Array::create();
    if (m_nameText) {
        m_nameText->setString(quest->id);
    }
    if (m_descTxt) {
        m_descTxt->setString(quest->title);
    }
    mission::showProgressText(m_progressTxt, quest->progress, quest->targetAmount);
    if (m_rewardTitle) {
        m_rewardTitle->setString(langText(mission::kClaimKey));
    }
    if (m_progress) {
        // The bar shows progress by its horizontal scale: a ratio of 0.25 draws it at a quarter of
        // its width.
        m_progress->setScaleX(static_cast<float>(mission::progressRatio(quest->progress, quest->targetAmount)));
    }
    const engine::Size listSize = m_rewardListNode ? m_rewardListNode->getContentSize() : engine::Size{};
    m_table = RVMultiColTableView::create(this, listSize, nullptr);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setMultiColTableViewDelegate(this);
    m_table->setTouchPriority(kTableTouchPriority);
    // The shift is half the list's width less half the screen's: a screen 640 wide and a list 600
    // wide give -320 + 300 = -20.
    m_table->setPositionX(-engine::Director::getInstance().getWinSize().width / 2 + listSize.width / 2);
    if (m_rewardListNode) {
        m_rewardListNode->addChild(m_table);
    }
    refreshWindow();
    return true;
}

// The strings have to match the names in the layout, whatever the fields are called. The handler
// name ties the layout's button to rewardButtonTouch.
void MissionDetailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_nameText", m_nameText);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_progress", m_progress);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_rewardTitle", m_rewardTitle);
    bind.member("m_rewardBtn", m_rewardBtn);
    bind.member("m_headNode", m_headNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_rewardListNode", m_rewardListNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_rewardListBG", m_rewardListBG);
    bind.member("m_listNode", m_listNode);
    bind.handler("onRewardBtnClick", this, &MissionDetailWindow::rewardButtonTouch);
}

// The refresh comes after the window starts to observe, so a state change from before that moment
// still shows.
void MissionDetailWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(mission::kStateNotice, &MissionDetailWindow::refreshWindow);
    setWindowTitleName(langText(kTitleKey), "");
    refreshWindow();
}

// Runs again and again on the same nodes, so each part has to replace what it drew before. A quest
// type other than the two tested leaves the title as it stands.
void MissionDetailWindow::refreshWindow(engine::Ref*)
{
    const QuestionInfo* quest = m_quest;
    if (m_titleTxt) {
        if (quest->taskType == QuestNewManager::kTypeMainLine) {
            m_titleTxt->setString(langText("150004"));
        } else if (quest->taskType == QuestNewManager::kTypeListed) {
            m_titleTxt->setString(langText("107529"));
        }
    }
    if (m_headNode) {
        // One icon, however often the window refreshes.
        m_headNode->removeAllChildren();
        if (!quest->icon.empty()) {
            engine::Sprite* icon = RVReloadRes::create_sprite(quest->icon);
            icon->setAnchorPoint({0.5F, 0.5F});
            m_headNode->addChild(icon);
        }
    }
    // The general rule is that only a complete quest can be claimed. The block for special quests
    // further down overrides it and must stay after it.
    if (m_rewardBtn) {
        RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText(mission::kClaimKey));
        m_rewardBtn->setEnabled(quest->state == QuestNewManager::kStateComplete);
    }
    if (m_table) {
        m_table->reloadData();
    }
    // Special quests keep the button enabled in any state, because a press can also lead to the
    // task itself. In progress it shows the go text, and the social wall quest has its own text
    // once complete; otherwise the claim text set above remains.
    if (mission::isSpecial(quest->id) && m_rewardBtn) {
        m_rewardBtn->setEnabled(true);
        if (quest->state == QuestNewManager::kStateInProgress) {
            RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText(mission::kGoKey));
        } else if (quest->id == mission::kSocialWallQuest && quest->state == QuestNewManager::kStateComplete) {
            RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText(mission::kSpecialDoneKey));
        }
    }
}

// Picks one of three paths. The rating and social wall quests, while in progress, open their
// target and go back. The gold store quest in progress opens the store popup and does not go back.
// Any other press claims the reward by the quest's id, including one on a special quest that is no
// longer in progress.
void MissionDetailWindow::rewardButtonTouch(engine::Ref*, engine::ControlEvent)
{
    QuestionInfo* quest = m_quest;
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    const bool inProgress = quest->state == QuestNewManager::kStateInProgress;
    if (inProgress && (quest->id == mission::kRateGameQuest || quest->id == mission::kSocialWallQuest)) {
        const bool wall = quest->id == mission::kSocialWallQuest;
        if (wall) {
            MainManagerController::getInstance()->gotoFBWall();
        } else {
            MainManagerController::getInstance()->updateGameVersion(nullptr);
        }
        // The label is set before going back, because that call may release this window and its
        // button.
        RVUsualMeths::setButtonLabelStr(m_rewardBtn, langText(wall ? mission::kSpecialDoneKey : mission::kClaimKey));
        popups->goBackPopupView(nullptr);
        return;
    }
    if (inProgress && quest->id == mission::kGoldStoreQuest) {
        popups->addPopupInView(GoldPayWindow::create(mission::kGoldStoreTab), false, true, false);
        return;
    }
    // Kept alive: going back takes the window off the stack.
    engine::RefPtr<MissionDetailWindow> hold(this);
    QuestNewManager::getInstance()->getMissionReward(quest->id, false);
    mission::postGuide("AC_reward");
    popups->goBackPopupView(nullptr);
}

// This count is also the limit that gridAtIndex checks against, so the table and the rows agree on
// where the list ends. Without a quest it passes a null list to rewardCount.
unsigned MissionDetailWindow::numberOfCellsInTableView(RVMultiColTableView*)
{
    return static_cast<unsigned>(mission::rewardCount(m_quest ? m_quest->rewards.getObject() : nullptr));
}

engine::Size MissionDetailWindow::gridSizeForTable(RVMultiColTableView*)
{
    return {kGridWidth, kGridHeight};
}

// An index past the last reward gets no row. If dequeueGrid has nothing to reuse, the cast gives
// null and a new row is made. A reused row may have shown another reward, so setData fills it
// again before it is returned.
engine::TableViewCell* MissionDetailWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= numberOfCellsInTableView(table)) {
        return nullptr;
    }
    if (auto* row = dynamic_cast<AchievementDetailRewardCell*>(table->dequeueGrid())) {
        row->setData(m_quest, static_cast<int>(index));
        return row;
    }
    AchievementDetailRewardCell* row =
        AchievementDetailRewardCell::create(m_quest.getObject(), static_cast<int>(index));
    m_cells->addObject(row);
    return row;
}
