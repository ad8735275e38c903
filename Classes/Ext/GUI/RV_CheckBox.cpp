/*
 * Builds a tick box from a button with a tick picture over it, and keeps the stored state, the
 * picture and the notices in step. A press goes through boxClickedHandler to setSelected, the same
 * path a caller's change takes, so both are announced alike.
 */
#include "Ext/GUI/RV_CheckBox.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

RV_CheckBox::RV_CheckBox(bool selected, std::string backgroundName)
    : m_selected(selected), m_backgroundName(std::move(backgroundName))
{
}

RV_CheckBox* RV_CheckBox::create(bool selected, const std::string& backgroundName)
{
    auto* box = new RV_CheckBox(selected, backgroundName);
    if (!box->initBox()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool RV_CheckBox::initBox()
{
    if (!init()) {
        return false;
    }
    m_button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite(m_backgroundName));
    if (!m_button) {
        return false;
    }
    m_button->addTargetWithActionForControlEvents(this, &RV_CheckBox::boxClickedHandler,
                                                  engine::ControlEvent::TouchUpInside);
    // Lets the background keep its own preferred size instead of being fitted to the button's
    // title.
    m_button->setAdjustBackgroundImage(false);
    m_tick = RVReloadRes::create_sprite(kTickFrame);
    addChild(m_button, 0);
    // Both children share one z-order, so the tick must be added second to be drawn over the
    // button.
    addChild(m_tick, 0);
    // Set directly, because setSelected would post a notice for a box still being built.
    m_tick->setVisible(m_selected);
    return true;
}

void RV_CheckBox::setSelected(bool selected)
{
    m_selected = selected;
    m_tick->setVisible(selected);
    // Posted last, so an observer that reads the box finds the new state and tick already in
    // place.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        selected ? kSelectNotice : kUnselectNotice, this);
}

void RV_CheckBox::setBoxButtonTouchPriority(int priority)
{
    m_button->setTouchPriority(priority);
}

void RV_CheckBox::boxClickedHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_canBeSelected || m_selected) {
        setSelected(!m_selected);
    }
}
