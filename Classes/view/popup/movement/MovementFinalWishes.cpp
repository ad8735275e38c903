/*
 * Runs the full-screen window of the last-wishes event: a final goal at the top and a scrolling
 * list of further goals below. Goals are looked up by id in the controller's table at each use, so
 * notices and clicks work on its present state. Init stretches the layout to the screen before it
 * measures the list area and adds the cells. While the window is entered, two notices and a
 * one-second tick keep it current. Claims are sent to the server, and the display follows the
 * goal's finished and received flags.
 */
#include "view/popup/movement/MovementFinalWishes.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/movement/MovementFinalWishTips.h"
#include "view/popup/movement/MovementFinalWishesCell.h"
#include "view/popup/movement/MovementLastWishDetailWindow.h"

#include "DceActivityThreeDays.pb.h"
#include "MessageTable.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <string>

namespace {

constexpr int kSheets[] = {518, 502, 515, 204, 505, 206};
constexpr int kListTouchPriority = 1;
constexpr const char* kTickKey = "last_wishes_tick";
constexpr float kTickSeconds = 1.0F;
/// The background reaches past both edges of the screen by a point.
constexpr float kBgWidthPad = 2;

} // namespace

MovementFinalWishes::MovementFinalWishes() = default;
MovementFinalWishes::~MovementFinalWishes() = default;

// Gives null for an id the table lacks, so callers must test the result. The window keeps no goal
// pointer of its own between calls.
ThreeDaysRewardInfo* MovementFinalWishes::goalOf(const std::string& id)
{
    const auto& goals = MovementController::getInstance()->getLastWishesTasks();
    const auto found = goals.find(id);
    return found == goals.end() ? nullptr : found->second;
}

// Sends the request and changes nothing in the window; the button changes when updateMissionInfo
// next runs and finds the goal's flags changed.
void MovementFinalWishes::sendClaim(int goalId)
{
    DceActivityThreeDays request;
    request.set_id(goalId);
    NetManager::getInstance()->SendMessage(kMessageId<DceActivityThreeDays>, request, true);
}

bool MovementFinalWishes::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Requested ahead of the layout load below.
    for (const int sheet : kSheets) {
        holdSheet("Zpv_Common/Zpv_Common_%d.plist", sheet);
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // Read before the background is resized, because the growth below is the difference between
    // the two heights.
    const int before = m_buildBG ? static_cast<int>(m_buildBG->getContentSize().height) : 0;
    if (root) {
        root->setContentSize(screen);
    }
    setContentSize(screen);
    if (m_buildBG) {
        m_buildBG->setPreferredSize({screen.width + kBgWidthPad, screen.height});
    }
    const int growth = m_buildBG ? static_cast<int>(m_buildBG->getContentSize().height) - before : 0;
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        // The list takes up all the height the background gained: if that goes from 850 to 1000, a
        // list of 500 becomes 650. This must happen before the area for the scroll view is read.
        m_infoList->setContentSize({size.width, static_cast<float>(static_cast<int>(size.height) + growth)});
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(getContentSize().height);
    }

    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size{};
    m_listLayer = engine::Layer::create();
    m_listLayer->setContentSize(area);
    m_scrollView = engine::ScrollView::create(area, m_listLayer.getObject());
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setDelegate(this);
    m_scrollView->setTouchPriority(kListTouchPriority);
    if (m_infoList) {
        m_infoList->addChild(m_scrollView);
    }
    m_cellNode = engine::Node::create();
    // The cells hang down from this node, so it sits at the top centre of the area; the branch
    // below moves it when the content is taller.
    m_cellNode->setPosition({area.width / 2, area.height});
    m_listLayer->addChild(m_cellNode);
    m_listLayer->setContentSize({area.width, kListHeight});
    m_scrollView->setContentSize(m_listLayer->getContentSize());
    // With content taller than the area, the cell node moves up to the top of the content and the
    // negative offset brings that top into view. Otherwise everything fits, the node keeps its
    // place and scrolling is turned off.
    if (kListHeight > area.height) {
        m_scrollView->setTouchEnabled(true);
        m_cellNode->setPositionY(kListHeight);
        m_scrollView->setContentOffset({0, area.height - kListHeight}, false);
    } else {
        m_scrollView->setTouchEnabled(false);
    }
    updateMissionInfo(goalOf(kFinalGoal));
    if (m_miaoshuTXT) {
        m_miaoshuTXT->setString(langText("270020"));
    }
    addMissionCell();
    claimTouches(kTouchPriority, false);
    return true;
}

// The strings are the names the layout knows and can differ from the methods: "onRewardBtnClick"
// leads to onClickReward and "onDesClick" to onClickDescription. Renaming a method must leave its
// string alone.
void MovementFinalWishes::bindLayout(LayoutBindings& bind)
{
    bind.member("m_miaoshuTXT", m_miaoshuTXT);
    bind.member("m_taskTXT", m_taskTXT);
    bind.member("m_progress", m_progress);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_progressTxtAim", m_progressTxtAim);
    bind.member("m_picHead", m_picHead);
    bind.member("m_proNode", m_proNode);
    bind.member("m_btnReward", m_btnReward);
    bind.member("m_time", m_time);
    bind.member("m_time_num", m_time_num);
    bind.member("m_rewardNum0", m_rewardNum0);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_boxTouchNode", m_boxTouchNode);
    bind.member("m_collectBtn", m_collectBtn);
    bind.handler("onRewardBtnClick", this, &MovementFinalWishes::onClickReward);
    bind.handler("onDesClick", this, &MovementFinalWishes::onClickDescription);
    bind.handler("onClickCollectBtn", this, &MovementFinalWishes::onClickCollectBtn);
}

void MovementFinalWishes::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText("270019"), "");
    observeUntilExit(kUpdateNotice, &MovementFinalWishes::updateCallBack);
    observeUntilExit(kRewardNotice, &MovementFinalWishes::getRewardCallBack);
    // Scheduled under a key because a lambda has no name to cancel it by; onExit passes the same
    // key to unschedule.
    schedule([this](float elapsed) { onEnterFrame(elapsed); }, kTickKey, kTickSeconds);
}

void MovementFinalWishes::onExit()
{
    // Done on every exit, so a waiting panel does not outlast the window when it closes before a
    // claim is answered.
    MainManagerController::getInstance()->removeWaitingPanel();
    unschedule(kTickKey);
    BasePopWindow::onExit();
}

void MovementFinalWishes::addMissionCell()
{
    for (int i = 0; i < kListedGoals; ++i) {
        const int id = i + kFirstListedGoal;
        // A goal the event's table lacks leaves its place in the list empty.
        ThreeDaysRewardInfo* goal = goalOf(std::to_string(id));
        if (!goal) {
            continue;
        }
        MovementFinalWishesCell* cell = MovementFinalWishesCell::create(goal);
        if (!cell) {
            continue;
        }
        cell->setAnchorPoint({0.5F, 1});
        // The offset is the index times this cell's own height, cut to whole points: at a height
        // of 110, index 2 lands at -220. Rows line up as long as the cells share one height.
        cell->setPosition({0, static_cast<float>(static_cast<int>(-(cell->getContentSize().height * i)))});
        // The goal id doubles as the tag by which getGuideNode finds the cell.
        cell->setTag(id);
        m_cellNode->addChild(cell);
    }
}

// Shows the final goal in one of four states. Without a row the text is emptied and the collect
// button hidden; an unfinished goal shows the button with the text that goes with opening the
// details; a finished one shows it as a claim; a received one hides it. The time is set first, so
// it appears even without a row.
void MovementFinalWishes::updateMissionInfo(ThreeDaysRewardInfo* goal)
{
    if (m_time) {
        m_time->setString(langText("102008"));
    }
    if (m_time_num) {
        m_time_num->setString(
            RV_SECTOA(MovementController::getInstance()->getLastWishesEndTime() - WorldData::shared()->getWorldTime()));
    }
    if (!goal) {
        // Without its row the final goal shows no claim.
        if (m_taskTXT) {
            m_taskTXT->setString("");
        }
        if (m_collectBtn) {
            m_collectBtn->setVisible(false);
        }
        return;
    }
    if (m_taskTXT) {
        // An aim of 2 or more is put into a text looked up by key; a smaller aim uses the
        // description as it stands.
        m_taskTXT->setString(goal->aim >= 2 ? RegionalController::shared()->getLangForKey1(goal->descriptionKey,
                                                                                           std::to_string(goal->aim))
                                            : goal->description);
    }
    if (goal->finished) {
        if (m_btnReward) {
            // Finishing hides the reward button and the progress node, and no branch here shows
            // them again.
            m_btnReward->setVisible(false);
        }
        if (m_proNode) {
            m_proNode->setVisible(false);
        }
        if (m_collectBtn) {
            m_collectBtn->setVisible(!goal->received);
            if (!goal->received) {
                RVUsualMeths::setButtonLabelStr(m_collectBtn, langText("150003"));
            }
        }
        return;
    }
    if (m_collectBtn) {
        m_collectBtn->setVisible(true);
        RVUsualMeths::setButtonLabelStr(m_collectBtn, langText("270024"));
    }
}

void MovementFinalWishes::updateCallBack(engine::Ref*)
{
    // The notice's object is ignored and the goal looked up again, so the display follows the
    // controller's table.
    updateMissionInfo(goalOf(kFinalGoal));
}

void MovementFinalWishes::onEnterFrame(float)
{
    const int remaining =
        MovementController::getInstance()->getLastWishesEndTime() - WorldData::shared()->getWorldTime();
    if (!m_time_num) {
        return;
    }
    m_time_num->setString(RV_SECTOA(remaining));
    // Hidden in the same call that writes the final value, so zero or a negative time does not
    // stay on screen. Nothing in this method shows the label again.
    if (remaining <= 0) {
        m_time_num->setVisible(false);
    }
}

void MovementFinalWishes::openFinalReward()
{
    PopupWindowManager::getInstance()->addPopupView(MovementLastWishDetailWindow::create(), false, true, nullptr);
}

void MovementFinalWishes::onClickCollectBtn(engine::Ref*, engine::ControlEvent)
{
    const ThreeDaysRewardInfo* goal = goalOf(kFinalGoal);
    // The one button has two uses: it claims when the goal is finished and not yet received, and
    // otherwise, also when the row is missing, opens the details. The flags are read at the click,
    // not taken from the button's last label.
    if (goal && goal->finished && !goal->received) {
        // The id is text because it is the key of the goal table, while the message needs a
        // number; std::stoi throws on text that does not start with one.
        sendClaim(std::stoi(kFinalGoal));
        return;
    }
    openFinalReward();
}

void MovementFinalWishes::onClickReward(engine::Ref*, engine::ControlEvent)
{
    sendClaim(std::stoi(kFinalGoal));
}

void MovementFinalWishes::onClickDescription(engine::Ref*, engine::ControlEvent)
{
    if (ThreeDaysRewardInfo* goal = goalOf(kFinalGoal)) {
        PopupWindowManager::getInstance()->addPopupView(MovementFinalWishTips::create(goal), false, true, nullptr);
    }
}

bool MovementFinalWishes::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // A touch on the collect button is declined, so onTouchEnded does not follow for it and one
    // tap cannot both press the button and open the details.
    return !(m_collectBtn && isNodeContainTouch(m_collectBtn, touch));
}

void MovementFinalWishes::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_boxTouchNode || !isNodeContainTouch(m_boxTouchNode, touch)) {
        return;
    }
    const ThreeDaysRewardInfo* goal = goalOf(kFinalGoal);
    // Once the final reward has been received, the box no longer opens the details. A missing row
    // does not block it.
    if (goal && goal->finished && goal->received) {
        return;
    }
    openFinalReward();
}

// Finds a listed goal's reward button from its id written as decimal text, by way of the tag set
// in addMissionCell. Gives null before the list exists and for an id that has no cell, so the
// caller must test it.
engine::ControlButton* MovementFinalWishes::getGuideNode(const std::string& key) const
{
    const auto tag = static_cast<int>(engine::String::toLong(key));
    auto* cell = m_cellNode ? dynamic_cast<MovementFinalWishesCell*>(m_cellNode->getChildByTag(tag)) : nullptr;
    return cell ? cell->getRewardButton() : nullptr;
}
