/*
 * Shows the last-wishes event as a box with a countdown and a badge of claimable goals. Init loads
 * the sheet and layout, then schedules onEnterFrame, which reads the count and the end time afresh
 * from the controller and keeps no copy. The same update shows or hides the parent node.
 */
#include "view/popup/movement/MovementFinalWishBox.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/SaturatingMath.h"
#include "controller/event/MovementController.h"
#include "model/WorldData.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <string>

MovementFinalWishBox::MovementFinalWishBox() = default;
MovementFinalWishBox::~MovementFinalWishBox() = default;

bool MovementFinalWishBox::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    // The sheet is requested before the layout that draws from it, and the cleanup function makes
    // the matching call with false.
    RVReloadRes::do_resource_by_zpv_common_index(kSheetIndex, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheetIndex, false); });
    loadLayoutFile("MoveMentBoxLastWishes", this, this);
    setContentSize({kBoxSide, kBoxSide});
    // Fills the label and badge at once, before the first scheduled frame.
    onEnterFrame(0);
    schedule(&MovementFinalWishBox::onEnterFrame);
    return true;
}

void MovementFinalWishBox::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_newNode", m_newNode);
    bind.member("m_newQuesNum", m_newQuesNum);
    bind.member("m_picNode", m_picNode);
    bind.member("m_giftPicSpr", m_giftPicSpr);
    bind.member("m_touchNode", m_touchNode);
}

void MovementFinalWishBox::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MovementFinalWishBox::onExit()
{
    // Undoes the registration made in onEnter, before the base class handles the exit.
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void MovementFinalWishBox::onEnterFrame(float)
{
    MovementController* events = MovementController::getInstance();
    const int count = events->getClaimableLastWishes();
    if (m_newNode) {
        m_newNode->setVisible(count > 0);
    }
    // At zero the old number stays in the label, which does no harm to the display because the
    // badge node is hidden.
    if (count > 0 && m_newQuesNum) {
        m_newQuesNum->setString(std::to_string(count));
    }
    // The subtraction saturates, so a far-off end time stops at the limit of int and does not wrap
    // to a negative value that would hide the column.
    const int remaining = saturatingSub<int>(events->getLastWishesEndTime(), WorldData::shared()->getWorldTime());
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(remaining));
    }
    if (engine::Node* column = getParent()) {
        column->setVisible(remaining > 0);
    }
}
