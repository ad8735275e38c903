// The city's weather and the fire of a lost defence: rain over the screen for a while, sun flares that turn with the
// camera, and the burning city with its broken wall.
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "scene/cropscene/CityParticleBatches.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace {

// The count is also the highest file suffix: the rain loop runs from 1, so "CityRain_1" to
// "CityRain_3" are asked for.
constexpr int kRainFiles = 3;
constexpr float kRainSeconds = 65;
constexpr std::array<const char*, 4> kSunFlares = {"OpticalFlares_4", "OpticalFlares_1", "OpticalFlares_3",
                                                   "OpticalFlares_5"};
constexpr float kSunInterval = 1.0F / 24;
/// The city point the sun shines from, and the angles between which the flares turn.
constexpr engine::Vec2 kSunPoint{3570, 2040};
constexpr float kSunBaseAngle = 30;
constexpr float kSunTurn = 40;
constexpr double kPi = 3.14159265;

constexpr int kFireFiles = 4;
constexpr std::array<engine::Vec2, 9> kFirePoints = {{{336, 2114},
                                                      {574, 1544},
                                                      {904, 2294},
                                                      {1130, 2002},
                                                      {1312, 2090},
                                                      {1356, 2404},
                                                      {1654, 1866},
                                                      {1766, 2316},
                                                      {1314, 1644}}};
constexpr engine::Vec2 kBrokenWall{2269, 1764};
constexpr std::string_view kBrokenWallFrame = "wallbroken.png";

double degrees(double radians)
{
    return radians * 180 / kPi;
}

} // namespace

// --- rain ------------------------------------------------------------------------------------------------------------

void MainCityScene::showRainAni()
{
    // Without a rain node nothing starts, and `m_raining` stays untouched, so a missing node can't
    // block the sun.
    if (!m_rainNode) {
        return;
    }
    m_raining = true;
    for (int n = 1; n <= kRainFiles; ++n) {
        addRainParticleToBatch(ParticleManager::createParticle(fmt::format("CityRain_{}", n), {}, 0, nullptr));
    }
    // One call ends the shower: `clearDropHandle` runs after 65 seconds, and until then
    // `m_raining` keeps `showSunHandle` from putting up new flares.
    scheduleOnce(&MainCityScene::clearDropHandle, kRainSeconds);
}

void MainCityScene::addRainParticleToBatch(engine::ParticleSystem* particle)
{
    city_particles::addToMatchingBatch(particle, m_rainBatches, m_rainNode);
}

void MainCityScene::clearDropHandle(float /*dt*/)
{
    m_raining = false;
    if (m_rainNode) {
        m_rainNode->removeAllChildrenWithCleanup(true);
    }
    // The batches were children of the rain node, so their entries go with them; a kept entry
    // would lead the next shower to a batch that is no longer on screen.
    m_rainBatches.clear();
}

// --- sun -------------------------------------------------------------------------------------------------------------

void MainCityScene::showSunHandle()
{
    if (!m_sunShown || m_raining || !m_sunNode) {
        return;
    }
    m_sunNode->removeAllChildrenWithCleanup(true);
    for (const char* flare : kSunFlares) {
        if (engine::ParticleSystem* particle = ParticleManager::createParticle(flare, {}, 0, nullptr)) {
            m_sunNode->addChild(particle);
        }
    }
    // The old timer is dropped first, so that repeated calls leave a single running update of the
    // angle.
    unschedule(&MainCityScene::setSunAngleByTime);
    schedule(&MainCityScene::setSunAngleByTime, kSunInterval);
}

// Interpolates between two reference angles: `a` is where the sun point now stands on the window,
// `c` gives 30 degrees and `b` gives 70. With a 1000 by 600 window, `c` is about 13.8 and `b`
// about 78.9, so an `a` of 46.4 lies halfway and turns the flares to about 50. Nothing clamps the
// result, so an `a` outside that span goes past 30 or 70.
float MainCityScene::sunAngleFor(const engine::Vec2& sunOnWindow, const engine::Size& window)
{
    const double a = degrees(std::atan2(sunOnWindow.x - window.width / 2, sunOnWindow.y));
    const double b = degrees(std::atan2(kSunPoint.x - window.width / 2, window.height));
    const double c = degrees(std::atan2(window.width / 2, kSunPoint.y));
    return static_cast<float>(kSunBaseAngle + kSunTurn * (a - c) / (b - c));
}

void MainCityScene::setSunAngleByTime(float /*dt*/)
{
    if (!m_sunShown || !m_sunNode) {
        return;
    }
    // The window position is worked out anew on each call, because it shifts whenever the camera
    // moves while `kSunPoint` stays fixed in the city.
    m_sunNode->setRotation(
        sunAngleFor(getWindowPt(kSunPoint.x, kSunPoint.y), engine::Director::getInstance().getWinSize()));
}

// --- the fire of a lost defence ----------------------------------------------------------------------------------

void MainCityScene::playDefenseFailAni()
{
    if (!m_failEffectNode) {
        return;
    }
    m_failEffectNode->removeAllChildrenWithCleanup(true);
    // `updateDefenceFail` empties the node without touching this container, so leftover entries
    // have to go here before new fires look for a matching batch.
    m_fireBatches.clear();
    for (const engine::Vec2& point : kFirePoints) {
        for (int n = 1; n <= kFireFiles; ++n) {
            engine::ParticleSystem* fire =
                ParticleManager::createParticle(fmt::format("gongcheng_fire_{}", n), {}, 0, nullptr);
            if (!fire) {
                // A file that fails to load costs only its own flame; the other files and points
                // still burn.
                continue;
            }
            fire->setPosition(point);
            city_particles::addToMatchingBatch(fire, m_fireBatches, m_failEffectNode);
        }
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kBrokenWallFrame);
    // Without the wall picture the fires stay up and only the broken wall is left out.
    if (!frame) {
        return;
    }
    // A batch node draws its children from one texture, so it is made from the texture of the very
    // frame the wall sprite uses.
    auto* batch = engine::SpriteBatchNode::create(frame->getTexture());
    m_failEffectNode->addChild(batch);
    engine::Sprite* wall = RVReloadRes::create_sprite(kBrokenWallFrame);
    batch->addChild(wall);
    wall->setPosition(kBrokenWall);
}

// --- day and night -----------------------------------------------------------------------------------------------

void MainCityScene::clearAllNightLightHandle()
{
    if (m_nightLightNode) {
        m_nightLightNode->removeAllChildrenWithCleanup(true);
    }
}

void MainCityScene::playNightLightHandle() {}

void MainCityScene::changeNightOrDay(bool /*night*/, bool /*animate*/) {}

void MainCityScene::judgeDayTime(bool /*animate*/) {}
