/*
 * Shows one goal record as a list cell and turns its button into a claim or a jump to where the
 * goal is pursued. init loads the layout, which fills the members, and then draws the record
 * through updateInfo. Between onEnter and onExit the cell listens for the page's update notice;
 * refreshCallBack then takes over the newer record with the same id and draws again. Drawing and
 * the button handler both branch on the record's finished and received flags, so a change to one
 * must be matched in the other.
 */
#include "view/popup/movement/MovementFinalWishesCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/movement/MovementFinalWishTips.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/setting/JoinallianceWindow.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Adding, removing and posting all go through this one manager, so onExit takes the observer off
// the same place where onEnter put it.
RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

MovementFinalWishesCell::MovementFinalWishesCell() = default;
MovementFinalWishesCell::~MovementFinalWishesCell() = default;

// A null goal does not fail: the cell is made and updateInfo leaves the layout as loaded. The
// layout must come before updateInfo, because loading it fills the members that updateInfo writes
// to.
bool MovementFinalWishesCell::init(ThreeDaysRewardInfo* goal)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_goal = goal;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    updateInfo(goal);
    return true;
}

// The quoted names are the link to the layout file. A C++ member may be renamed freely, but its
// string has to stay equal to the name used in the layout.
void MovementFinalWishesCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_questTxt", m_questTxt);
    bind.member("m_picHead", m_picHead);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_rewardNum0", m_rewardNum0);
    bind.member("m_btnReward", m_btnReward);
    bind.member("m_proNode", m_proNode);
    bind.member("m_progress", m_progress);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_progressTxtAim", m_progressTxtAim);
    bind.member("m_leftNode", m_leftNode);
    bind.member("m_rightNode", m_rightNode);
    bind.member("m_questFinishSpr", m_questFinishSpr);
    bind.member("m_questContentTxt", m_questContentTxt);
    bind.handler("onRewardBtnClick", this, &MovementFinalWishesCell::onClickRewardButton);
    bind.handler("onDesClick", this, &MovementFinalWishesCell::onClickDescription);
}

void MovementFinalWishesCell::onEnter()
{
    engine::Node::onEnter();
    // The lambda holds a bare pointer to the cell, so onExit has to remove the observer under the
    // same target and notice name.
    bus()->addObserver(
        this, [this](engine::Ref* object) { refreshCallBack(object); }, MovementFinalWishes::kUpdateNotice);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void MovementFinalWishesCell::onExit()
{
    bus()->removeObserver(this, MovementFinalWishes::kUpdateNotice);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

// Chooses which parameters go into the text. With para2 = 10 and para3 = 5, langNum 1 passes "10",
// 2 passes "5" and then "10", and 3 passes "5" alone. Other values take the ready description
// without a lookup.
std::string MovementFinalWishesCell::descriptionOf(const ThreeDaysRewardInfo& goal)
{
    const RegionalController* texts = RegionalController::shared();
    switch (goal.langNum) {
    case 1:
        return texts->getLangForKey1(goal.descriptionKey, std::to_string(goal.para2));
    case 2:
        return texts->getLangForKey2(goal.descriptionKey, std::to_string(goal.para3), std::to_string(goal.para2));
    case 3:
        return texts->getLangForKey1(goal.descriptionKey, std::to_string(goal.para3));
    default:
        return goal.description;
    }
}

// Redraws the whole cell from the record and may run any number of times on the same cell. For
// that reason visibility is set both ways and old pictures are removed before new ones are added.
void MovementFinalWishesCell::updateInfo(ThreeDaysRewardInfo* goal)
{
    if (!goal) {
        return;
    }
    if (m_questTxt) {
        m_questTxt->setString(descriptionOf(*goal));
    }
    if (m_questContentTxt) {
        m_questContentTxt->setString(goal->shownLines.empty() ? std::string() : goal->shownLines.front());
    }
    // Received counts only together with finished; a record flagged received but not finished is
    // drawn as still open.
    const bool received = goal->finished && goal->received;
    if (engine::ControlButton* button = m_btnReward) {
        button->setVisible(true);
        if (!goal->finished) {
            RVUsualMeths::setButtonSprite(button, "anniu_bianji.png");
            RVUsualMeths::setButtonLabelStr(button, langText("150002"));
        } else {
            RVUsualMeths::setButtonSprite(button, "anniu_jiasu.png");
            if (received) {
                // A collected goal has nothing left to press: the button gives way to the finish
                // mark, which is shown further down by the same flag.
                button->setVisible(false);
                RVUsualMeths::setButtonLabelStr(button, langText("270022"));
            } else {
                button->setEnabled(true);
                RVUsualMeths::setButtonLabelStr(button, langText("150003"));
            }
        }
    }
    if (m_proNode) {
        m_proNode->setVisible(true);
    }
    if (m_progressTxtAim) {
        m_progressTxtAim->setString(std::to_string(goal->aim));
    }
    // A finished goal never shows more than its aim: progress 12 of 10 reads "10/10". An
    // unfinished one shows its raw progress.
    const int shown = goal->finished ? std::min(goal->progress, goal->aim) : goal->progress;
    if (m_progressTxt) {
        m_progressTxt->setString(fmt::format("{}/{}", shown, goal->aim));
    }
    // A goal without an aim has no ratio: its bar stays empty.
    double ratio = goal->aim > 0 ? static_cast<double>(goal->progress) / goal->aim : 0;
    if (goal->finished) {
        ratio = std::min(ratio, 1.0);
    }
    if (engine::Scale9Sprite* bar = m_progress) {
        // Progress 1 of 200 gives 0.005 and hides the bar, while 50 of 200 gives 0.25 and a width
        // of 63.75 out of 255. The height is kept as it is.
        if (ratio < kSmallestShownRatio) {
            bar->setVisible(false);
        } else {
            bar->setSpriteFrame(RVReloadRes::load_resource("jindutiao_middle_lv.png"));
            bar->setPreferredSize({static_cast<float>(kBarWidth * std::min(ratio, 1.0)), bar->getContentSize().height});
            bar->setVisible(true);
        }
    }
    if (m_questFinishSpr) {
        m_questFinishSpr->setVisible(received);
    }
    // Cleared in all states: a collected goal keeps no icon, and for the others the icon would
    // otherwise pile up with each update notice.
    if (m_rewardNode) {
        m_rewardNode->removeAllChildren();
    }
    if (received) {
        if (m_rewardNum0) {
            m_rewardNum0->setVisible(false);
        }
    } else {
        if (m_rewardNode) {
            engine::Sprite* icon = RVReloadRes::create_sprite(goal->picture);
            RVUsualMeths::setSpriteMaxSize(icon, kRewardIconSize, true);
            m_rewardNode->addChild(icon);
        }
        if (m_rewardNum0) {
            m_rewardNum0->setString(fmt::format("X{}", goal->showNum));
            m_rewardNum0->setVisible(true);
        }
    }
    if (m_picHead) {
        m_picHead->removeAllChildren();
        engine::Sprite* picture = RVReloadRes::create_sprite(goal->icon + ".png");
        RVUsualMeths::setSpriteMaxSize(picture, kPictureSize, false);
        m_picHead->addChild(picture);
    }
}

void MovementFinalWishesCell::refreshCallBack(engine::Ref*)
{
    if (!m_goal) {
        return;
    }
    // The controller rebuilds its records on every reply; the cell follows the new one of its goal.
    if (ThreeDaysRewardInfo* fresh = MovementFinalWishes::goalOf(m_goal->id)) {
        m_goal = fresh;
    }
    // Runs even if the lookup found nothing; the cell then redraws from the record it already
    // holds.
    updateInfo(m_goal);
}

// The guide notice goes out first, whatever the state of the goal; goal "3" posts "WISH_3". After
// that a finished goal is claimed, a collected one does nothing more, and an open one closes the
// windows and leads the player on.
void MovementFinalWishesCell::onClickRewardButton(engine::Ref*, engine::ControlEvent)
{
    ThreeDaysRewardInfo* goal = m_goal;
    if (!goal) {
        return;
    }
    bus()->postNotification("guide_index_change", engine::String::create("WISH_" + goal->id));
    if (goal->finished && !goal->received) {
        MovementFinalWishes::sendClaim(static_cast<int>(engine::String::toLong(goal->id)));
        return;
    }
    if (goal->finished) {
        return;
    }
    // Copied before the windows close, so that nothing after that step depends on the record still
    // being the current one.
    const int gotoType = goal->gotoType;
    const int gotoTarget = goal->gotoTarget;
    const int flash = goal->flash;
    // Kept alive: closing every window takes the cell away with its page.
    engine::RefPtr<MovementFinalWishesCell> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    // A positive gotoType names a target for the quest manager. Zero or less means there is none,
    // and the alliance windows open instead.
    if (gotoType > 0) {
        QuestNewManager::getInstance()->goToMissionTargetWithParam(gotoType, gotoTarget, flash);
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
    // This second window comes on top of JoinUnionWindow only while isFirstJoin is 0.
    if (WorldData::shared()->playerInfo.isFirstJoin == 0) {
        PopupWindowManager::getInstance()->addPopupView(JoinallianceWindow::create(), false, true, nullptr);
    }
}

void MovementFinalWishesCell::onClickDescription(engine::Ref*, engine::ControlEvent)
{
    if (m_goal) {
        PopupWindowManager::getInstance()->addPopupView(MovementFinalWishTips::create(m_goal.getObject()), false, true,
                                                        nullptr);
    }
}

// Shows one side node and hides the other, so a later call with the opposite value switches them
// cleanly. init does not choose a side; until this is called both nodes keep the visibility the
// layout gave them.
void MovementFinalWishesCell::setCellLeftOrRight(bool left)
{
    if (m_leftNode) {
        m_leftNode->setVisible(left);
    }
    if (m_rightNode) {
        m_rightNode->setVisible(!left);
    }
}
