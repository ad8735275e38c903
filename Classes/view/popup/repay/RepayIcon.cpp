/*
 * Shows the time left until the event ends and can add glows around the icon. The layout is loaded
 * first, then a timer rewrites the label until the time runs out, when it posts a notice instead.
 */
#include "view/popup/repay/RepayIcon.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVTimeText.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/MovementController.h"
#include "model/WorldData.h"

#include "engine/effects/ParticleSystem.h"

RepayIcon::RepayIcon() = default;
RepayIcon::~RepayIcon() = default;

bool RepayIcon::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile("RepayIcon", this, this)) {
        setContentSize(root->getContentSize());
    }
    // Called once by hand so that the label is right at once, not only after the first second.
    onTimer(0);
    schedule(&RepayIcon::onTimer, kTickSeconds);
    return true;
}

void RepayIcon::bindLayout(LayoutBindings& bind)
{
    bind.member("m_lblTime", m_lblTime);
    bind.member("m_aniNode", m_aniNode);
}

void RepayIcon::onTimer(float)
{
    WorldData* world = WorldData::shared();
    const int remaining =
        world->changeTime(static_cast<int64_t>(ReBuyController::getInstance()->getEndTime())) - world->getLocalTime();
    // The timer keeps running here, so the notice is repeated at each tick for as long as the icon
    // stays scheduled.
    if (remaining <= 0) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("repay.info.init");
        return;
    }
    if (m_lblTime) {
        m_lblTime->setString(RV_SECTOA(remaining));
    }
}

void RepayIcon::showPartical(bool show)
{
    if (!m_aniNode) {
        return;
    }
    if (!show) {
        m_aniNode->removeAllChildren();
        return;
    }
    // Existing children mean the glows are already running, so a repeated call does not stack a
    // second pair.
    if (m_aniNode->getChildrenCount() > 0) {
        return;
    }
    for (const char* name : {"Rose_3", "VIPGlow_3"}) {
        if (engine::ParticleSystem* glow = ParticleManager::createParticle(name, {0, 0}, 0, nullptr)) {
            m_aniNode->addChild(glow, 0);
        }
    }
}
