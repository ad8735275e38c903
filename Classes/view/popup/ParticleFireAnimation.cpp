/*
 * Keeps two holders of particle systems, one for the burning fire and one for the sparks, under a
 * nearly transparent touch area. init lights the fire, and the node listens for touches between
 * onEnter and onExit. onTouchBegan only limits the rate of taps, while onTouchEnded tests the
 * place and decides whether the fire is fed, relit or put out.
 */
#include "view/popup/ParticleFireAnimation.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "model/WorldData.h"

#include "engine/base/Clock.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

namespace {

constexpr std::string_view kTouchAreaFrame = "8999";
const engine::Size kTouchAreaSize{120, 120};
/// Practically invisible: the area only catches taps.
constexpr uint8_t kTouchAreaOpacity = 2;
constexpr int kTouchAreaZ = -100;
/// The fire lit by the first tap burns larger.
constexpr float kFirstLightScale = 1.5F;
constexpr int32_t kRandomRange = 10'000'000;
constexpr double kMillisecondsPerSecond = 1000;

/// The systems "<name>_1" to "<name>_4" at the origin, into `holder`.
void addSystems(engine::Node* holder, std::string_view format, float scale)
{
    for (int i = 1; i <= ParticleFireAnimation::kSystemsPerEffect; ++i) {
        engine::ParticleSystem* system = ParticleManager::createParticle(fmt::sprintf(format, i), {}, 0, nullptr);
        // A system that could not be created is left out and the remaining numbers are still
        // tried.
        if (!system) {
            continue;
        }
        system->setScale(scale);
        holder->addChild(system);
    }
}

} // namespace

ParticleFireAnimation::~ParticleFireAnimation() = default;

bool ParticleFireAnimation::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Scale9Sprite* area = RVReloadRes::create_scale_9sprite(kTouchAreaFrame);
    m_touchArea = area;
    area->setPreferredSize(kTouchAreaSize);
    area->setOpacity(kTouchAreaOpacity);
    addChild(area, kTouchAreaZ);
    m_fire = engine::Node::create();
    addChild(m_fire);
    m_sparks = engine::Node::create();
    addChild(m_sparks);
    m_firstTouch = true;
    lightFire(1);
    m_lastTouch = kNoTouchYet;
    return true;
}

void ParticleFireAnimation::onEnter()
{
    Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ParticleFireAnimation::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

int64_t ParticleFireAnimation::nowMilliseconds()
{
    // The monotonic clock: processor time stands still while the game waits for input.
    return static_cast<int64_t>(engine::Clock::get().monotonicSeconds() * kMillisecondsPerSecond);
}

bool ParticleFireAnimation::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    const int64_t now = nowMilliseconds();
    // With 200 ms, a touch accepted at 1000 refuses one at 1200 and lets one at 1201 through.
    // Refused touches leave m_lastTouch alone, so steady quick tapping still gets through. Touches
    // outside the area count too, because the place is tested only at the end.
    if (now - m_lastTouch <= kDebounceMilliseconds) {
        return false;
    }
    m_lastTouch = now;
    return true;
}

void ParticleFireAnimation::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_touchArea, touch)) {
        return;
    }
    std::string_view burst = kGrowBurst;
    const int32_t draw = WorldData::shared()->getsRandList(0, kRandomRange);
    // An even draw puts the fire out, but not on the first tap and not when nothing burns. In
    // those cases the same draw feeds or relights it. The flicker burst goes into the other
    // holder, so emptying this one does not remove it.
    if (draw % 2 == 0 && !m_firstTouch && m_fire->getChildrenCount() > 0) {
        burst = kFlickerBurst;
        m_fire->removeAllChildrenWithCleanup(true);
    } else {
        if (m_fire->getChildrenCount() == 0) {
            lightFire(m_firstTouch ? kFirstLightScale : 1);
        }
        m_firstTouch = false;
    }
    // Only the braces are filled here. "FireGrow" becomes "FireGrow_%d", and addSystems puts the
    // number in.
    addSystems(m_sparks, fmt::format("{}_%d", burst), 1);
}

void ParticleFireAnimation::lightFire(float scale)
{
    addSystems(m_fire, kFireFormat, scale);
}
