/*
 * Runs a one-shot popup whose closing is driven by timed actions. init loads the layout, sets the
 * texts and starts the decoration, while entering and leaving post tutorial guide steps. The first
 * claim sets m_claimed, starts the fade that ends in onClose, and then animates nodes of the HUD
 * if there is one. The sparkles are children of this view's own nodes, so their flight has to end
 * within the 1.6 seconds between the claim and the removal of the view.
 */
#include "view/popup/vip/VipLimitTimeView.h"

#include "controller/scene/PopupWindowManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

void guide(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

} // namespace

VipLimitTimeView::VipLimitTimeView() = default;
VipLimitTimeView::~VipLimitTimeView() = default;

void VipLimitTimeView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_text", m_text);
    bind.member("m_claimBtn", m_claimBtn);
    bind.member("m_particleNode1", m_particleNode1);
    bind.member("m_particleNode2", m_particleNode2);
    bind.member("m_root", m_root);
    bind.member("p_bgShineLight", p_bgShineLight);
    bind.member("m_particle2", m_particle2);
    bind.handler("onClaimClick", this, &VipLimitTimeView::onClaimClick);
}

bool VipLimitTimeView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile("VIPLimitTime", this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    claimTouches(3, true);
    if (m_text) {
        m_text->setString(langText("250122"));
    }
    // The layout has to be loaded before this point, because the button and the other members are
    // bound by name through bindLayout.
    RVUsualMeths::setButtonLabelStr(m_claimBtn, langText("120031"));
    m_claimed = false;
    if (p_bgShineLight) {
        if (SelfParticle* shine = ParticleManager::createParticle("BgShineLight_Common", engine::Vec2(), 0, nullptr)) {
            p_bgShineLight->addChild(shine);
        }
    }
    // The id is looked up first, so a layout without this timeline simply stays still.
    if (engine::AnimationManager* timelines = getAnimManager();
        timelines && timelines->getSequenceId("Default Timeline") >= 0) {
        timelines->runAnimationsForSequenceNamed("Default Timeline");
    }
    return true;
}

void VipLimitTimeView::onEnter()
{
    BasePopWindow::onEnter();
    guide("OPEN_viplimit");
}

void VipLimitTimeView::onExit()
{
    BasePopWindow::onExit();
    guide("VipLimit_WAITING");
}

void VipLimitTimeView::sendSparkle(engine::Node* holder, engine::Node* target, engine::Vec2 offset)
{
    if (!holder || !target || !target->getParent()) {
        return;
    }
    SelfParticle* sparkle = ParticleManager::createParticle("togyong_fairylight", engine::Vec2(), 0, nullptr);
    if (!sparkle) {
        return;
    }
    sparkle->setAutoRemoveOnFinish(true);
    // The lifetime covers the wait, the flight and a small rest: 0.2 + 0.5 + 0.1 = 0.8 seconds. A
    // shorter one would end the sparkle before it reaches its goal.
    sparkle->setDuration(kSparkleDelay + kSparkleFlight + 0.1F);
    holder->addChild(sparkle);
    // The target's position is in its parent's space, so the parent converts it to world space and
    // the holder then converts it to the space the sparkle moves in. With an unscaled holder at
    // world (100, 100), a target at world (300, 500) and an offset of (20, 20), the goal is (220,
    // 420).
    const engine::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    const engine::Vec2 goal = holder->convertToNodeSpace(world) + offset;
    sparkle->runAction(engine::Sequence::create(engine::DelayTime::create(kSparkleDelay),
                                                engine::MoveTo::create(kSparkleFlight, goal)));
}

void VipLimitTimeView::onClaimClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_claimed) {
        return;
    }
    // Set before anything starts, so a second tap during the fade can't read the strip's shifted
    // position as its home or queue a second close.
    m_claimed = true;
    if (m_root) {
        // Without cascading, the fade would change the root's own opacity and leave its children
        // fully visible.
        m_root->setCascadeOpacityEnabled(true);
        m_root->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                   engine::DelayTime::create(kHoldSeconds),
                                                   engine::CallFunc::create(this, &VipLimitTimeView::onClose)));
    } else {
        // With no root to fade, the view itself waits the same 0.6 + 1.0 seconds, so it closes at
        // the same moment either way.
        runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds + kHoldSeconds),
                                           engine::CallFunc::create(this, &VipLimitTimeView::onClose)));
    }
    if (p_bgShineLight) {
        p_bgShineLight->setVisible(false);
    }
    if (m_particle2) {
        m_particle2->setVisible(false);
    }
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->runAction(engine::FadeTo::create(kFadeSeconds, 0));
    }
    UIMainScence* hud = UIMainScence::getInstance();
    if (!hud) {
        return;
    }
    // The closing sequence is already running here, so a missing HUD costs the effects but not the
    // close. Both sparkles are sent before the strip is shifted below, as the second one aims at
    // the strip's resting place.
    sendSparkle(m_particleNode1, hud->m_vipTimeBG, engine::Vec2());
    sendSparkle(m_particleNode2, hud->m_buildNode, engine::Vec2(20, 20));
    if (engine::Node* strip = hud->m_buildNode) {
        strip->setVisible(true);
        const engine::Vec2 home = strip->getPosition();
        strip->setPosition(home + engine::Vec2(kSlideFrom, 0));
        strip->runAction(engine::Sequence::create(engine::DelayTime::create(kSlideDelay),
                                                  engine::MoveTo::create(kSlideSeconds, home)));
    }
}

void VipLimitTimeView::onClose()
{
    // Guards against removing the popup twice, since this method is public and can be called
    // besides the claim's sequence.
    if (m_closed) {
        return;
    }
    m_closed = true;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
