/*
 * Keeps a HUD badge in step with the number of unread briefings. Entering the scene subscribes to
 * the list notice and then requests a list; each notice brings the count as a string, which sets
 * both the label and the visibility. Showing and hiding fade the icon and take its parent along.
 * Leaving the scene ends the subscription.
 */
#include "view/popup/briefing/BriefingIcon.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "controller/guide/InstructController.h"
#include "controller/mail/MailNewManager.h"
#include "view/hud/PowerValueBar.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

BriefingIcon::BriefingIcon() = default;
BriefingIcon::~BriefingIcon() = default;

namespace {
constexpr const char* kBriefingNotice = "BRIEFING_LIST_BACK";
} // namespace

bool BriefingIcon::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile("MainUIBriefingIcon", this, this);
    return true;
}

void BriefingIcon::bindLayout(LayoutBindings& bind)
{
    bind.member("m_textBG", m_textBG);
    bind.member("m_textLabel", m_textLabel);
}

void BriefingIcon::onEnter()
{
    engine::Node::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &BriefingIcon::updateBriefingCount, kBriefingNotice);
    // Requested after the observer is in place, so that the answer finds it registered.
    MailNewManager::getInstance()->requestBriefingList(kFirstBriefingKind, 0);
}

void BriefingIcon::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kBriefingNotice);
    engine::Node::onExit();
}

void BriefingIcon::updateBriefingCount(engine::Ref* object)
{
    // In this state the notice is ignored, and the icon keeps its last count and visibility.
    if (InstructController::share()->isInEmpiral()) {
        return;
    }
    const auto* text = dynamic_cast<engine::String*>(object);
    // A notice without a string object counts as 0 and hides the icon.
    const int count = text ? text->intValue() : 0;
    setBriefingIconVisible(count > 0);
    if (m_textLabel) {
        m_textLabel->setString(RV_ITOA(count));
    }
}

void BriefingIcon::setBriefingIconVisible(bool visible)
{
    if (isVisible() == visible) {
        return;
    }
    // Lets the fade reach the child nodes, not just this one.
    cascadeOpacityThroughTree(this);
    if (visible) {
        setVisible(true);
        if (getParent()) {
            getParent()->setVisible(true);
        }
        stopAllActions();
        setOpacity(0);
        runAction(engine::FadeIn::create(kFadeSeconds));
        return;
    }
    stopAllActions();
    // The icon and its parent are hidden only after the fade has run, or it would not be seen.
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this] {
                                           setVisible(false);
                                           if (getParent()) {
                                               getParent()->setVisible(false);
                                           }
                                       })));
}
