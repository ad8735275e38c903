// Operations the building node offers that no event, notification or schedule starts; their members stay empty
// while nothing calls them.
#include "scene/cropscene/MainCityBuild.h"

#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildCity.h"
#include "scene/cropscene/MainCityPerson.h"

#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

constexpr engine::Color3B kFlyGreen{0, 255, 0};
constexpr float kSpecialFade = 2.0F;
constexpr int kCitizenPathCapacity = 20;
constexpr float kForgeFireLife = 0.5F;

/// The resource kind whose effect raises a resource building's production.
int resourceKind(int type)
{
    // The result is passed to getResourceEffectByType. The -1 for other types is what makes
    // checkOutPutAct stop before it reads any parameters.
    switch (type) {
    case city_build::kLumberYard:
        return 1;
    case city_build::kFarm:
        return 0;
    case city_build::kIronMine:
        return 2;
    case city_build::kMint:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// Repeats doFlyOutPutHandle at an interval chosen by type: 720 for the mint, 180 for the iron mine
// and 30 for every other type, which includes types that produce nothing.
void MainCityBuild::startFlyOutPutAni()
{
    constexpr float kMintInterval = 720.0F;
    constexpr float kIronInterval = 180.0F;
    constexpr float kOtherInterval = 30.0F;
    const int type = getBuildType();
    const float interval = type == city_build::kMint       ? kMintInterval
                           : type == city_build::kIronMine ? kIronInterval
                                                           : kOtherInterval;
    schedule(&MainCityBuild::doFlyOutPutHandle, interval);
}

void MainCityBuild::doFlyOutPutWithIconHandle(float elapsed)
{
    // The tip is attached to the name node, so without that node there is nowhere to show it.
    if (getBuildType() != city_build::kMint || !m_nameNode) {
        return;
    }
    const int amount = FunctionBuildingController::getInstance()->getSpring(m_buildId, true);
    if (amount > 0) {
        constexpr int kFont = 23;
        constexpr int kFlyKind = 2;
        RVUsualMeths::flyResourceChangeTipWithIcon("+" + std::to_string(amount), m_nameNode, {150, 230}, kFlyGreen,
                                                   kFlyKind, kFont, "main_icon_silver.png");
    }
}

void MainCityBuild::checkOutPutAct()
{
    // The rate depends on loaded world data as well as the building's record. Until both exist,
    // m_outputPerHour keeps its earlier value.
    if (!WorldData::shared()->isInitFinished || m_buildInfo == nullptr) {
        return;
    }
    const int type = getBuildType();
    const int kind = resourceKind(type);
    if (kind < 0 || m_buildInfo->paras.size() < 2) {
        return;
    }
    // The size check above doesn't prove that key 1 exists, as the entries are looked up by key
    // and not by position.
    const auto first = m_buildInfo->paras.find(1);
    if (first == m_buildInfo->paras.end()) {
        return;
    }
    // The base rate is raised by the resource effect as a fraction: a parameter of "1000" with an
    // effect of 0.25 gives 1000 * 1.25 = 1250. Text that isn't a number counts as 0.
    const double perHour = std::atof(first->second.c_str()) * (1 + RVUsualMeths::getResourceEffectByType(kind));
    // The cast drops the fraction, so 1250.9 is stored as 1250.
    m_outputPerHour = static_cast<int>(perHour);
}

void MainCityBuild::drawPersonSpr(int zBase, int number)
{
    const int type = getBuildType();
    if (type != city_build::kMain && type != city_build::kWall && type != city_build::kBarn) {
        return;
    }
    // The old path goes before the type is examined further, so the main building ends with an
    // empty path and no walkers.
    m_citizenPath.clear();
    m_citizenPath.reserve(kCitizenPathCapacity);
    if (type == city_build::kMain) {
        return;
    }
    if (type == city_build::kWall) {
        m_citizenPath = {{200, -100}, {-200, 100}};
        constexpr int kWallWalkers = 4;
        constexpr float kWallLegSeconds = 10;
        constexpr int kTalkerIndex = 1;
        constexpr int kTalkerOrder = 2;
        // The walkers start in a slanted row, each 20 further right and 10 lower than the one
        // before: offsets (100, -20), (120, -30), (140, -40) and (160, -50) from the building's
        // position.
        for (int i = 0; i < kWallWalkers; ++i) {
            MainCityPerson* person = MainCityPerson::create(
                static_cast<float>(m_posX + i * 20 + 100), static_cast<float>(m_posY - i * 10 - 20), m_spriteBatch,
                zBase * city_build::kKeyFactor + number, m_citizenPath, kWallLegSeconds, -1);
            // Advances before the null check, so a walker that can't be created still uses up its
            // order number and the later ones keep theirs.
            ++number;
            if (!person) {
                continue;
            }
            // Only the second walker gets the special type; the others stay as create made them.
            if (i == kTalkerIndex) {
                person->doSetTypeHandle(kTalkerOrder);
            }
            m_citizenList.emplace_back(person);
        }
        return;
    }
    constexpr float kBarnLegSeconds = 3;
    // The barn has a single walker with four path points and shorter legs than the wall's: 3
    // against 10.
    m_citizenPath = {{100, -50}, {100, 50}, {-100, -50}, {-100, 50}};
    if (MainCityPerson* person =
            MainCityPerson::create(static_cast<float>(m_posX - 30), static_cast<float>(m_posY + 20), m_spriteBatch,
                                   zBase * city_build::kKeyFactor + number, m_citizenPath, kBarnLegSeconds, -1)) {
        m_citizenList.emplace_back(person);
    }
}

// Restarts the fire: the batches of the previous run are removed first, so repeated calls don't
// pile up flames. Names run from SmithyFire_1 to SmithyFire_4, and one that can't be created is
// skipped without stopping the rest.
void MainCityBuild::playForgeFire(float elapsed)
{
    doHideForgeFirePar();
    for (int i = 1; i <= 4; ++i) {
        engine::ParticleSystem* particle =
            ParticleManager::createParticle(fmt::sprintf("SmithyFire_%d", i), {0, 0}, 0, nullptr);
        if (particle == nullptr) {
            continue;
        }
        particle->setPosition(0, -20);
        particle->setDuration(kForgeFireLife);
        // With a duration of 0.5 the particle ends by itself and then leaves its batch, while the
        // batch stays in m_forgeFireBatches until the next clear.
        particle->setAutoRemoveOnFinish(true);
        addForgeFireParToBatch(particle);
    }
}

void MainCityBuild::addForgeFireParToBatch(engine::ParticleSystem* particle)
{
    // Uses m_effectNode as parent, unlike the other particle lists, which hang under
    // m_effectLayer. The fire therefore has its own list and is cleared separately.
    addToBatchList(m_forgeFireBatches, m_effectNode, particle);
}

void MainCityBuild::doHideForgeFirePar()
{
    if (m_effectNode) {
        clearBatchList(m_forgeFireBatches);
    }
}

// Fades the single special sprite and the list of special sprites together. A fade-out leaves the
// sprites visible but transparent, so showSpeEffectHandle is scheduled for the moment the fade
// ends to settle their visibility.
void MainCityBuild::playSpeEffectHandle(bool show)
{
    std::vector<engine::Sprite*> sprites;
    if (m_specialSprite) {
        sprites.push_back(m_specialSprite);
    }
    for (auto& sprite : m_specialSprites) {
        sprites.push_back(sprite);
    }
    for (engine::Sprite* sprite : sprites) {
        if (show) {
            // Opacity must be 0 before the sprite turns visible, or it could show at full strength
            // before the fade-in starts.
            sprite->setOpacity(0);
            sprite->setVisible(true);
            sprite->runAction(engine::FadeIn::create(kSpecialFade));
        } else {
            sprite->runAction(engine::FadeOut::create(kSpecialFade));
        }
    }
    if (!show) {
        scheduleOnce(&MainCityBuild::showSpeEffectHandle, kSpecialFade);
    }
}

// Takes visibility from m_stateShown as it is when the timer fires, not from the earlier request,
// so a state that came back during the two-second fade keeps the sprites visible.
void MainCityBuild::showSpeEffectHandle(float elapsed)
{
    if (m_specialSprite) {
        m_specialSprite->setVisible(m_stateShown);
    }
    for (auto& sprite : m_specialSprites) {
        sprite->setVisible(m_stateShown);
    }
}

void MainCityBuild::showParticle()
{
    if (getBuildType() != city_build::kCollege) {
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        engine::ParticleSystem* particle =
            ParticleManager::createParticle(fmt::sprintf("%s%d", "Research_", i), {0, 0}, 0, nullptr);
        if (particle != nullptr) {
            particle->setPosition(static_cast<float>(m_posX + 145), static_cast<float>(m_posY + 210));
            addParticleToBatch(particle);
        }
    }
}

void MainCityBuild::drawResultSpr(int zBase, int number)
{
    const int type = getBuildType();
    if (type == city_build::kWatchtower || type == city_build::kBarn) {
        showParticle();
    }
}

void MainCityBuild::doPlayBall(float elapsed)
{
    if (city_link::isCityCurrent()) {
        city_link::flyBalls(m_buildId);
    }
}

bool MainCityBuild::onRetTouch(engine::Touch* touch, engine::TouchEvent* event)
{
    // Answers false for a missing touch, so onTouchBegan is reached only with a real one.
    if (touch == nullptr) {
        return false;
    }
    return onTouchBegan(touch, event);
}

void MainCityBuild::resetDirc(float elapsed)
{
    // Nothing sets the record's flag, so this only keeps it clear.
    if (m_buildInfo != nullptr) {
        m_buildInfo->effectFlag = false;
    }
}
