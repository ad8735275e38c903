/*
 * Stages the burning city and the prompt to attack, and reports progress to the tutorial through
 * one notification, "guide_index_change", whose payload names what has happened. The city node
 * moves its parent, the map, rather than itself: playAttack pans it while fires are lit one after
 * another, and move takes it to a second place and lights the remaining anchors. Each of them
 * posts its own key when its time is up. The prompt is a separate popup that removes itself on a
 * click and then posts a third key.
 */
#include "view/guide/SimCity.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <initializer_list>

namespace {

constexpr const char* kGuideIndexChange = "guide_index_change";
constexpr std::initializer_list<const char*> kFireParticles = {"Guide_fire1", "Guide_fire2", "Guide_huoxing",
                                                               "Guide_glow"};
constexpr std::initializer_list<const char*> kRisingParticles = {"Guide_smokeup", "Guide_fireup", "Guide_huoxingup"};
constexpr std::initializer_list<const char*> kLoopSmokeParticles = {"Guide_smokeup"};
constexpr std::initializer_list<const char*> kBigFireParticles = {"open_smallfire", "open_smallsmoke"};
constexpr const char* kAttackTitleKey = "300017";
constexpr const char* kAttackTextKey = "251010";

// The payload has to be an engine object, so the plain key is wrapped in one.
void postStep(const char* key)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kGuideIndexChange,
                                                                                         engine::String::create(key));
}

/// Adds the particle at the anchor's origin; without the particle sheets nothing shows.
void light(engine::Node* anchor, const char* name)
{
    if (!anchor) {
        return;
    }
    if (SelfParticle* particle = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
        anchor->addChild(particle);
    }
}

void lightAll(engine::Node* anchor, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        light(anchor, name);
    }
}

} // namespace

bool SimCity::init()
{
    if (!Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (getAnimManager()) {
        getAnimManager()->runAnimationsForSequenceNamed("loop");
    }
    return true;
}

void SimCity::cleanup()
{
    if (engine::AnimationManager* timelines = getAnimManager()) {
        // The callback set in playAttack points at this node, so it is dropped before the node is
        // torn down.
        timelines->clearAnimationCompletedCallback();
    }
    RvAnimNode::cleanup();
}

void SimCity::bindLayout(LayoutBindings& bind)
{
    bind.member("m_fire1", m_fire1);
    bind.member("m_fire2", m_fire2);
    bind.member("m_fire3", m_fire3);
    bind.member("m_fire4", m_fire4);
    bind.member("m_fire5", m_fire5);
    bind.member("m_smoke1", m_smoke1);
    bind.member("m_smoke2", m_smoke2);
    bind.member("m_smoke3", m_smoke3);
    bind.member("m_smoke4", m_smoke4);
    bind.member("m_smoke5", m_smoke5);
    bind.member("m_loopFire1", m_loopFire1);
    bind.member("m_loopFire2", m_loopFire2);
    bind.member("m_loopFire3", m_loopFire3);
    bind.member("m_loopFire4", m_loopFire4);
    bind.member("m_bigfire1", m_bigfire1);
    bind.member("m_bigfire2", m_bigfire2);
    bind.member("m_loopSmoke1", m_loopSmoke1);
    bind.member("m_loopSmoke2", m_loopSmoke2);
}

void SimCity::playAttack()
{
    if (engine::AnimationManager* timelines = getAnimManager()) {
        // Set before the timeline is started, so that its end cannot be missed.
        timelines->setAnimationCompletedCallback(this, &SimCity::onAttackComplete);
        timelines->runAnimationsForSequenceNamed("attack");
    }
    // Runs on this node and not on the map, so the key is posted even when there is no parent to
    // pan. The wait equals the length of the pan, so with a parent both end together.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kAttackSeconds), engine::CallFunc::create([] { postStep("SIM_cityAttack"); })}));
    if (engine::Node* map = getParent()) {
        map->runAction(engine::MoveBy::create(kAttackSeconds, kAttackPan));
    }
    float delay = 0;
    for (engine::Node* node : fires()) {
        if (node) {
            for (const char* name : kFireParticles) {
                // The action belongs to the same node the lambda captures, so the bare pointer is
                // used only while that node runs it. All the particles of one anchor share a delay
                // and light up together.
                node->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(delay), engine::CallFunc::create([node, name] { light(node, name); })}));
            }
        }
        // Stands outside the null check, so a missing anchor keeps its turn: the third one always
        // lights after two staggers, even if the second is absent.
        delay += kFireStagger;
    }
    for (engine::Node* anchor : {m_smoke1.getObject(), m_smoke2.getObject(), m_smoke3.getObject(), m_smoke4.getObject(),
                                 m_smoke5.getObject()}) {
        lightAll(anchor, kRisingParticles);
    }
}

void SimCity::move()
{
    if (engine::Node* map = getParent()) {
        const float scale = map->getScale();
        // The target is given for an unscaled map and multiplied by the current scale: at scale
        // 0.5 the map goes to half those coordinates. It is an absolute target, unlike the
        // relative pan of playAttack. The key is chained to this move, so without a parent it is
        // never posted.
        map->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds, engine::Vec2(scale * kSecondPosition.x, scale * kSecondPosition.y)),
             engine::CallFunc::create([] { postStep("SIM_cityMove"); })}));
    }
    for (engine::Node* anchor :
         {m_loopFire1.getObject(), m_loopFire2.getObject(), m_loopFire3.getObject(), m_loopFire4.getObject()}) {
        lightAll(anchor, kRisingParticles);
    }
    for (engine::Node* anchor : {m_loopSmoke1.getObject(), m_loopSmoke2.getObject()}) {
        lightAll(anchor, kLoopSmokeParticles);
    }
    for (engine::Node* anchor : {m_bigfire1.getObject(), m_bigfire2.getObject()}) {
        lightAll(anchor, kBigFireParticles);
    }
}

bool SimCity::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Without a hitNode every touch is refused.
    return hitNode && isNodeContainTouch(hitNode, touch);
}

// --- the prompt
// --------------------------------------------------------------------------------------------------------

SimCityAttack::SimCityAttack() = default;

SimCityAttack::~SimCityAttack() = default;

bool SimCityAttack::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet(RVReloadRes::kCommonPattern.data(), kSheet);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        // The fade starts from the current opacity, so it is set to 0 first; otherwise the shade
        // would not darken from nothing.
        shade->setOpacity(0);
        shade->runAction(engine::FadeTo::create(kShadeFadeSeconds, kShadeOpacity));
    }
    loadLayoutFile(kLayout, this, this);
    if (m_startAttack) {
        RVUsualMeths::setButtonLabelStr(m_startAttack, langText(kAttackTitleKey));
    }
    if (m_contentTxt) {
        m_contentTxt->setString(langText(kAttackTextKey));
    }
    if (m_mainNode) {
        // Starts at nothing and grows to full size, so the panel pops up.
        m_mainNode->setScale(0);
        m_mainNode->runAction(engine::ScaleTo::create(kPopSeconds, 1.0F));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    return true;
}

void SimCityAttack::bindLayout(LayoutBindings& bind)
{
    bind.member("m_startAttack", m_startAttack);
    bind.member("m_contentTxt", m_contentTxt);
    bind.member("m_mainNode", m_mainNode);
    bind.handler("onAttackClick", this, &SimCityAttack::onAttackClick);
}

void SimCityAttack::onAttackClick(engine::Ref*, engine::ControlEvent)
{
    // Removal may drop the last outside reference while this handler is still running; the extra
    // one keeps the popup alive until it returns.
    engine::RefPtr<SimCityAttack> hold(this);
    // Goes before the post, so observers that open something new in response run after the prompt
    // has been told to go.
    dealRemoveSelf();
    postStep("OPEN_cityAttack");
}
