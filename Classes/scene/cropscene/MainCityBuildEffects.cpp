// The building node's state display: the overlay by kind of building, its sequences, the tips bubbles, particles,
// the turret's picture, a newly opened tile and the production fly-outs.
#include "scene/cropscene/MainCityBuild.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/EquipController.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/LevyControl.h"
#include "controller/city/QueueNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildCity.h"
#include "view/popup/alliance/UnionIntroTip.h"
#include "view/popup/city/HarvestSkillAnimiation.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <cmath>

namespace {

constexpr engine::Color3B kFlyGreen{0, 255, 0};
/// The tips bubble fades out for this long, then stays this long.
constexpr int kTipsHiddenSeconds = 3;
constexpr int kTipsShownSeconds = 5;
constexpr int kFlyKind = 2;
constexpr int kStoredFlyFont = 23;
constexpr int kHarvestFlyFont = 28;
constexpr engine::Vec2 kFlyPoint{70, 60};
// Holds the harvest amount back until the harvest animation has had time to play.
constexpr float kHarvestFlyDelay = 2.4F;
constexpr float kHarvestAniScale = 0.5F;
constexpr float kTileFadeDelay = 1.6F;
constexpr float kTileFadeTime = 1.0F;
/// The mint's overlay stands higher than the others.
constexpr int kMintOverlayLift = 40;

// Reads the building id that a notification carries. A null object or one of another class gives
// -1, which the callers then compare with their own m_buildId.
int objectInteger(engine::Ref* object)
{
    auto* number = dynamic_cast<engine::Integer*>(object);
    return number != nullptr ? number->getValue() : -1;
}

/// The boost particles' offset by building type.
engine::Vec2 boostOffset(int type)
{
    struct Offset {
        int type;
        engine::Vec2 offset;
    };
    // Shifts on top of the base point that judgeIncreasedStatus uses. Types not listed here get no
    // shift.
    static constexpr std::array kOffsets{
        Offset{city_build::kLumberYard, {20, 0}}, Offset{city_build::kIronMine, {20, 0}},
        Offset{city_build::kFarm, {20, 0}},       Offset{city_build::kWall, {20, 10}},
        Offset{city_build::kFirstCamp, {20, 5}},  Offset{city_build::kSecondCamp, {20, 15}},
        Offset{city_build::kThirdCamp, {20, 10}}, Offset{city_build::kLastCamp, {10, 5}},
    };
    for (const auto& entry : kOffsets) {
        if (entry.type == type) {
            return entry.offset;
        }
    }
    return {0, 0};
}

/// The harvest animation's kind for a resource building type.
int harvestKind(int type)
{
    // These numbers select the harvest animation. The -1 for other types makes
    // doShowHarvestAniHandle stop before anything is created or scheduled.
    switch (type) {
    case city_build::kMint:
        return 3;
    case city_build::kLumberYard:
        return 0;
    case city_build::kIronMine:
        return 2;
    case city_build::kFarm:
        return 1;
    default:
        return -1;
    }
}

// Creates a particle by name and places it. The result may be null, which addToBatchList accepts,
// so callers that go through the batch lists needn't check it.
engine::ParticleSystem* makeParticle(const std::string& name, const engine::Vec2& at)
{
    engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr);
    if (particle != nullptr) {
        particle->setPosition(at);
    }
    return particle;
}

} // namespace

// --- the overlay and tips ------------------------------------------------------------------------------------------

void MainCityBuild::addMainCityBuildState()
{
    // An existing overlay is kept, so the tick and the notifications can both ask for one without
    // creating a second.
    if (m_overlayLayer == nullptr || m_buildState) {
        return;
    }
    // The tips bubble and the overlay take turns over the building: the bubble goes before the
    // overlay is made, and addBuildTips refuses while m_buildState is set.
    removeBuildTips();
    m_buildState =
        MainCityBuildState::create(m_buildId, engine::Size(static_cast<float>(m_width), static_cast<float>(m_height)),
                                   engine::Vec2(static_cast<float>(m_posX), static_cast<float>(m_posY)));
    if (!m_buildState) {
        return;
    }
    // The overlay is centred on the building's width and sits at its base line. With position
    // (100, 200) and width 180 it stands at (190, 200), or at (190, 240) for the mint.
    const int lift = getBuildType() == city_build::kMint ? kMintOverlayLift : 0;
    m_buildState->setPosition(static_cast<float>(m_posX + m_width / 2), static_cast<float>(m_posY + lift));
    m_overlayLayer->addChild(m_buildState, m_zBase);
}

void MainCityBuild::removeMainCityBuildState()
{
    if (m_overlayLayer != nullptr && m_buildState) {
        m_overlayLayer->removeChild(m_buildState, true);
        // Must be cleared along with the removal, since addMainCityBuildState and addBuildTips
        // both read a set m_buildState as an overlay on show.
        m_buildState = nullptr;
    }
}

bool MainCityBuild::judgeCanRecState() const
{
    // A type without a queue gives no positive queue type and is turned down before the queue
    // manager is asked. Otherwise the answer is whether some queue of that type has a result
    // waiting to be collected.
    const int queueType = RVUsualMeths::getQueueTypeByBuildingType(getBuildType());
    return queueType > 0 && QueueNewManager::getInstance()->getCanRecListQidByType(queueType) != city_build::kNoQueue;
}

void MainCityBuild::addBuildTips()
{
    // Only the prayer, levy and workshop buildings have a bubble, and a second call does nothing
    // while one exists.
    const int type = getBuildType();
    if ((type != city_build::kPrayer && type != city_build::kLevy && type != city_build::kWorkshop) || m_tipsNode ||
        m_buildState || m_overlayLayer == nullptr) {
        return;
    }
    m_tipsNode = engine::Node::create();
    // The levy shows an icon, the other two a text bubble that sizes itself to its wording.
    UnionIntroTip* bubble = type == city_build::kLevy
                                ? UnionIntroTip::createIcon("zhengbing_small.png")
                                : UnionIntroTip::createAutoAdjust(UnionIntroTip_Above, langText("230428"), 0, 0);
    if (bubble) {
        m_tipsNode->addChild(bubble);
        bubble->updateAnimationAndPlay(kTipsHiddenSeconds, kTipsShownSeconds);
    }
    constexpr int kTipsDrop = 30;
    constexpr int kLevyTipsLift = 40;
    // For a building at height position 200 that is 150 tall, the levy's bubble stands at 200 +
    // 150 + 40 = 390 and the others at 200 + 150 - 30 = 320.
    const int y = type == city_build::kLevy ? m_posY + m_height + kLevyTipsLift : m_posY + m_height - kTipsDrop;
    m_tipsNode->setPosition(static_cast<float>(m_posX + m_width / 2), static_cast<float>(y));
    m_overlayLayer->addChild(m_tipsNode, m_zBase);
}

void MainCityBuild::removeBuildTips()
{
    if (m_overlayLayer != nullptr && m_tipsNode) {
        m_overlayLayer->removeChild(m_tipsNode, true);
        m_tipsNode = nullptr;
    }
}

// --- the per-tick state display ------------------------------------------------------------------------------------

void MainCityBuild::judgeShowState()
{
    // Compares the current data with m_stateShown and acts only when the two differ, so overlays
    // and sequences start once per change and not on every tick. Each branch must update the flag
    // when it acts, or the same change would be handled again on the next tick. The hospital and
    // the main building have further checks at the end that don't use the flag.
    if (m_buildInfo == nullptr) {
        return;
    }
    const int type = getBuildType();
    auto* queues = QueueNewManager::getInstance();
    auto* world = WorldData::shared();
    // Shared by the three buildings that show a bubble instead of an overlay. It follows the same
    // rule: add on the change to available, remove on the change back.
    const auto tipsRow = [this](bool available) {
        if (!m_stateShown && available) {
            addBuildTips();
            m_stateShown = true;
        } else if (m_stateShown && !available) {
            removeBuildTips();
            m_stateShown = false;
        }
    };

    if (type == city_build::kCollege) {
        const bool runs = queues->getQueListNumByType(9) >= 1;
        if (!m_stateShown && runs) {
            addMainCityBuildState();
            runSequence("FadeIn");
            m_stateShown = true;
        } else if (m_stateShown && !runs) {
            removeMainCityBuildState();
            runSequence("FadeOut");
            m_stateShown = false;
        }
    } else if (city_build::isCampType(type) || type == city_build::kWall) {
        const int queueType = RVUsualMeths::getQueueTypeByBuildingType(type);
        const bool runs = queues->getQueListNumByType(queueType) >= 1;
        if (!m_stateShown && runs) {
            m_stateShown = true;
            addMainCityBuildState();
            runSequence("FadeIn");
        } else if (m_stateShown && !runs) {
            m_stateShown = false;
            // A finished queue can leave something to collect. In that case the overlay stays and
            // switches to its collect state, with the unlock particle on the building; only when
            // nothing waits is it removed.
            if (judgeCanRecState()) {
                if (m_buildState) {
                    m_buildState->doShowRecStateHandle();
                }
                runSequence("FadeOut");
                showParticleByType(1);
            } else {
                removeMainCityBuildState();
                runSequence("TrainingFadeOut");
            }
        }
    } else if (type == city_build::kHospital) {
        const bool runs = queues->getQueListNumByType(6) >= 1;
        if (!m_stateShown && runs) {
            addMainCityBuildState();
            m_stateShown = true;
        } else if (m_stateShown && !runs) {
            removeMainCityBuildState();
            m_stateShown = false;
        }
    } else if (type == city_build::kAlliance) {
        const bool asked = world->playerInfo.alliance.helpCount >= 1;
        if (!m_stateShown && asked) {
            m_stateShown = true;
            addMainCityBuildState();
            if (m_buildState) {
                m_buildState->doCheckUnionHelp();
            }
        } else if (m_stateShown && !asked) {
            if (m_buildState) {
                // The help button goes as soon as no requests are left, but the overlay itself is
                // removed only for an idle building, so one with another state keeps it.
                m_buildState->doBtnHideHandle(4);
            }
            if (m_buildInfo->state == building_state::kIdle) {
                removeMainCityBuildState();
            }
            m_stateShown = false;
        }
    } else if (city_build::isResourceType(type)) {
        // The overlay appears once the controller says there is output to show, and the growth
        // sequence starts with it.
        const bool canShow = FunctionBuildingController::getInstance()->canShowSpring(m_buildId);
        if (!m_stateShown && canShow) {
            addMainCityBuildState();
            m_stateShown = true;
            runSequence("GrowthProcess");
        } else if (m_stateShown && !canShow && (!m_buildState || m_buildState->isTouchFree())) {
            // Reached only when the overlay is gone or reports that it is free of touches. Until
            // then m_stateShown stays true, so the removal is tried again on the next tick.
            removeMainCityBuildState();
            m_stateShown = false;
            runSequence("Havest");
        }
    } else if (type == city_build::kPrayer) {
        tipsRow(world->prayInfo.showFreePray());
    } else if (type == city_build::kLevy) {
        tipsRow(LevyControl::getInstance()->haveCostItem());
    } else if (type == city_build::kWorkshop) {
        tipsRow(EquipController::getInstance()->haveFreeTime());
    }

    if (type == city_build::kHospital) {
        // Independent of the healing queue above: the wounded decide the sequence, while the queue
        // decides the overlay. Since m_stateShown already serves the queue, m_curSequence
        // remembers which of the two looks is on.
        const bool wounded = ForcesController::getInstance()->getEntireDead() > 0;
        if (m_curSequence != "Help" && wounded) {
            runSequence("Help");
            // Recording the name stops the next tick from restarting the sequence and adding the
            // three particles again.
            m_curSequence = "Help";
            showParticleByType(4);
        } else if (m_curSequence != "Default" && !wounded) {
            runSequence("Default");
            m_curSequence = "Default";
            hideParticle();
        }
    }
    if (type == city_build::kMain) {
        const double now = WorldNewManager::getTime();
        const double fireEnd = world->worldConfig.fireEndTime;
        // A non-empty m_particleBatches stands for a burning city. The request is posted again on
        // every tick until some particle is in the list, and the first tick at or after
        // fireEndTime clears it.
        if (m_particleBatches.empty() && now < fireEnd) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_show_city_fire");
        } else if (!m_particleBatches.empty() && now >= fireEnd) {
            hideParticle();
        }
    }
}

// --- state notifications -------------------------------------------------------------------------------------------

void MainCityBuild::removeBuildStateEvent(engine::Ref* object)
{
    // The notification reaches every listening building, so each one first checks that the id is
    // its own.
    if (objectInteger(object) != m_buildId) {
        return;
    }
    removeMainCityBuildState();
    if (getBuildType() != city_build::kWall) {
        runSequence("TrainingFadeOut");
    }
    // Clears the collect particle before kind 2 starts the troop effect, which runs through the
    // city scene and adds nothing to this building's batches.
    hideParticle();
    showParticleByType(2);
}

void MainCityBuild::showBuildStateEvent(engine::Ref* object)
{
    if (objectInteger(object) == m_buildId) {
        addMainCityBuildState();
    }
}

// Takes text of the form "id;flag". For building 12, "12;1" shows the collect state and then
// collects at once, while "12" or "12;0" waits for a tap. Other ids, empty text, or a building
// with nothing to collect are ignored.
void MainCityBuild::produceArmsQuick(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    if (text == nullptr) {
        return;
    }
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text->getString(), ";", parts);
    if (parts.empty() || std::atoi(parts[0].c_str()) != m_buildId || !judgeCanRecState()) {
        return;
    }
    // Leaves an overlay that is already there as it is, so the next step works the same in both
    // cases.
    addMainCityBuildState();
    if (m_buildState) {
        m_buildState->doShowRecStateHandle();
    }
    if (getBuildType() != city_build::kWall) {
        runSequence("TrainingLoop");
    }
    showParticleByType(1);
    // The overlay is checked again because its creation can fail, and the size check keeps a
    // message without a flag from reading past the end.
    if (parts.size() > 1 && std::atoi(parts[1].c_str()) == 1 && m_buildState) {
        m_buildState->autoBtnClickRec();
    }
}

void MainCityBuild::buildFuncEffectHandle(engine::Ref* object)
{
    // The notification only says that this building's boost may have changed; judgeIncreasedStatus
    // reads the new end time from the record.
    if (object != nullptr && objectInteger(object) == m_buildId) {
        judgeIncreasedStatus();
    }
}

// --- particles -----------------------------------------------------------------------------------------------------

void MainCityBuild::addToBatchList(std::vector<SafeObject<engine::ParticleBatchNode>>& list, engine::Node* parent,
                                   engine::ParticleSystem* particle)
{
    if (particle == nullptr) {
        return;
    }
    // One batch draws all its particles with one blend function, so a particle may join only a
    // batch with the same source and destination factors. The search starts with the newest batch.
    const auto& blend = particle->getBlendFunc();
    for (auto batch = list.rbegin(); batch != list.rend(); ++batch) {
        if (*batch && (*batch)->getBlendFunc().src == blend.src && (*batch)->getBlendFunc().dst == blend.dst) {
            (*batch)->addChild(particle);
            return;
        }
    }
    // A parent is needed only for a new batch. Without one the particle is dropped, though it
    // could still have joined a batch that matched.
    if (parent == nullptr) {
        return;
    }
    auto* batch =
        engine::ParticleBatchNode::create(particle->getTexture(), engine::ParticleBatchNode::kDefaultCapacity);
    if (batch == nullptr) {
        return;
    }
    // Has to be the particle's own blend function, because later particles are matched against
    // this batch by it.
    batch->setBlendFunc(blend);
    parent->addChild(batch);
    batch->addChild(particle);
    // Only batches in the list are found by the next search or taken down by clearBatchList.
    list.emplace_back(batch);
}

void MainCityBuild::clearBatchList(std::vector<SafeObject<engine::ParticleBatchNode>>& list)
{
    for (auto batch = list.rbegin(); batch != list.rend(); ++batch) {
        if (*batch) {
            (*batch)->removeFromParent();
        }
    }
    // Emptied after the batches have left their parents. For the main building an empty
    // m_particleBatches also means that no fire is showing.
    list.clear();
}

void MainCityBuild::addParticleToBatch(engine::ParticleSystem* particle)
{
    addToBatchList(m_particleBatches, m_effectLayer, particle);
}

// Keeps these particles in m_boostBatches, so hideParticle can clear the state particles without
// touching them. Kinds 6 and 7 and the boost particles share this list and are removed together by
// doHideSpeParticle.
void MainCityBuild::addSpecialParticleToBatch(engine::ParticleSystem* particle)
{
    addToBatchList(m_boostBatches, m_effectLayer, particle);
}

void MainCityBuild::hideParticle()
{
    clearBatchList(m_particleBatches);
}

void MainCityBuild::doHideSpeParticle()
{
    clearBatchList(m_boostBatches);
}

void MainCityBuild::showParticleByType(int kind)
{
    const float centreX = static_cast<float>(m_posX + m_width / 2);
    const float baseY = static_cast<float>(m_posY);
    // Kinds 1, 4 and 5 go to the ordinary list at the middle of the building, kinds 6 and 7 to the
    // boost list at fixed offsets from its left edge. Kind 2 plays a scene effect instead, and
    // unknown kinds do nothing.
    switch (kind) {
    case 1:
        addParticleToBatch(makeParticle("unlock", {centreX, baseY + 100}));
        break;
    case 2:
        playParticleAni();
        break;
    case 4:
        for (int i = 1; i <= 3; ++i) {
            addParticleToBatch(makeParticle(fmt::sprintf("%s%d", "HospitalWork_", i), {centreX, baseY + 70}));
        }
        break;
    case 5:
        for (int i = 1; i <= 3; ++i) {
            addParticleToBatch(makeParticle(fmt::sprintf("%s%d", "UiFireBarbecue_", i), {centreX, baseY + 60}));
        }
        break;
    case 6: {
        const float x = static_cast<float>(m_posX);
        addSpecialParticleToBatch(makeParticle("Wish_Fountain_1", {x + 135, baseY + 70}));
        addSpecialParticleToBatch(makeParticle("Wish_Fountain_2", {x + 135, baseY + 75}));
        // The same small particle is used three times, once in the middle and once on each side,
        // 55 away and 30 lower.
        for (const engine::Vec2 at : {engine::Vec2{135, 95}, engine::Vec2{80, 65}, engine::Vec2{190, 65}}) {
            addSpecialParticleToBatch(makeParticle("Wish_Fountain_S", {x + at.x, baseY + at.y}));
        }
        break;
    }
    case 7: {
        const float x = static_cast<float>(m_posX);
        for (int i = 1; i <= 6; ++i) {
            // The first four particles sit at 48 above the base, the fifth and sixth at 68.
            const float dy = i >= 5 ? 68.0F : 48.0F;
            addSpecialParticleToBatch(makeParticle(fmt::sprintf("ManualWorkshop_%d", i), {x + 93, baseY + dy}));
        }
        for (int i = 1; i <= 2; ++i) {
            addSpecialParticleToBatch(makeParticle(fmt::sprintf("Smoke_%d", i), {x + 22, baseY + 160}));
        }
        break;
    }
    default:
        break;
    }
}

void MainCityBuild::playParticleAni()
{
    // Without a city, windowPoint would hand back the city point unchanged, so the effect stops
    // here and doesn't work with a position that was never converted.
    if (!city_link::isCityCurrent()) {
        return;
    }
    // The sparks take a window position, so the middle of the building's top edge is converted
    // first.
    const engine::Vec2 top =
        city_link::windowPoint(static_cast<float>(m_posX + m_width / 2), static_cast<float>(m_posY + m_height));
    city_link::flyTroopParticle(top, 1);
    // The wall gets the sparks alone; other buildings also send their troops marching.
    if (getBuildType() != city_build::kWall) {
        city_link::playMoveTroops(m_buildId);
    }
}

// Brings the boost particles in line with the record's end time. It can be called at any moment:
// an ended boost clears them, a running one adds them once.
void MainCityBuild::judgeIncreasedStatus()
{
    if (m_buildInfo == nullptr) {
        return;
    }
    const double end = m_buildInfo->effectTime;
    // The cast cuts to whole seconds, so a boost with 0.8 seconds left already counts as ended.
    const int left = static_cast<int>(end - WorldData::shared()->getWorldTime());
    if (left <= 0 || end <= 0) {
        m_boostShown = false;
        doHideSpeParticle();
        return;
    }
    // The particles are already up, and adding them again would double them. A boost that was
    // merely prolonged needs no redraw.
    if (m_boostShown) {
        return;
    }
    const engine::Vec2 offset = boostOffset(getBuildType());
    m_boostShown = true;
    for (int i = 1; i <= 2; ++i) {
        // Both particles share one point. For the third camp, with its shift of (20, 10), that is
        // (120, 70) from the building's position.
        addSpecialParticleToBatch(
            makeParticle(fmt::sprintf("%s%d", "Gain_", i),
                         {static_cast<float>(m_posX) + offset.x + 100, static_cast<float>(m_posY) + offset.y + 60}));
    }
}

// --- fly-outs, harvest skill, tiles and the turret -----------------------------------------------------------------

void MainCityBuild::doFlyOutPutHandle(float elapsed)
{
    if (m_buildInfo == nullptr || !m_nameNode) {
        return;
    }
    // The same stored amount that the icon variant shows, but here there is no check for zero, so
    // an empty building flies "+0".
    const int amount = FunctionBuildingController::getInstance()->getSpring(m_buildId, true);
    RVUsualMeths::flyResourceChangeTip("+" + std::to_string(amount), m_nameNode, kFlyPoint, kFlyGreen, kFlyKind,
                                       kStoredFlyFont);
}

void MainCityBuild::doShowHarvestAniHandle(engine::Ref* object)
{
    // An empty slot has no production to show, and without a record there is no building to read
    // it from.
    if (isEmptySlot() || m_buildInfo == nullptr) {
        return;
    }
    auto* text = dynamic_cast<engine::String*>(object);
    // Kept in a member because showFlyOutHandle runs later and receives only the elapsed time.
    // Text that is missing or reads as 0 ends the call here.
    m_harvestSeconds = text != nullptr ? text->intValue() : 0;
    if (m_harvestSeconds == 0) {
        return;
    }
    const int kind = harvestKind(getBuildType());
    if (kind < 0) {
        return;
    }
    // The animation needs m_effectNode, but the amount scheduled below doesn't: without that node
    // the number still flies out.
    if (HarvestSkillAnimiation* animation = HarvestSkillAnimiation::create(kind); animation && m_effectNode) {
        animation->setScale(kHarvestAniScale);
        m_effectNode->addChild(animation);
    }
    scheduleOnce(&MainCityBuild::showFlyOutHandle, kHarvestFlyDelay);
}

// Second half of the harvest display. It multiplies the production per second by the seconds
// stored in m_harvestSeconds when the animation began.
void MainCityBuild::showFlyOutHandle(float elapsed)
{
    if (!m_nameNode) {
        return;
    }
    // Computed wide: many seconds of a fast building's production pass the range of an int.
    const double produced =
        static_cast<double>(FunctionBuildingController::getInstance()->getSpringPerSec(m_buildId)) * m_harvestSeconds;
    // Rounds down, so 2.5 per second over 3600 seconds flies "+9000", while 0.0002 per second
    // gives 0.72, which becomes 0 and shows nothing.
    const long long amount = static_cast<long long>(std::floor(produced));
    if (amount >= 1) {
        RVUsualMeths::flyResourceChangeTip("+" + std::to_string(amount), m_nameNode, kFlyPoint, kFlyGreen, kFlyKind,
                                           kHarvestFlyFont);
    }
}

void MainCityBuild::doUnLockTileHandle(engine::Ref* object)
{
    // Only the empty slot with the id in the message reacts, and it needs a ground sprite to fade
    // in.
    if (object == nullptr || !isEmptySlot() || objectInteger(object) != m_buildId || !m_groundSprite) {
        return;
    }
    // Made transparent before it is made visible, so the tile doesn't flash during the delay. It
    // starts to appear after 1.6 seconds and is fully there after 2.6.
    m_groundSprite->setOpacity(0);
    m_groundSprite->setVisible(true);
    m_groundSprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kTileFadeDelay), engine::FadeIn::create(kTileFadeTime)));
}

void MainCityBuild::changePaoTaState(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    // The message names no building, so the type check alone picks the turret among the listeners.
    if (text == nullptr || isEmptySlot() || getBuildType() != city_build::kTurret || !m_spr) {
        return;
    }
    // Text that reads as 1 selects the first picture; any other value, including text that isn't a
    // number, selects the second.
    m_spr->setDisplayFrame(
        RVReloadRes::load_resource(text->intValue() == 1 ? "build418000_1_2.png" : "build418000_2_2.png"));
}

void MainCityBuild::playFortSkillHandle(engine::Ref* object)
{
    if (isEmptySlot() || getBuildType() != city_build::kWall) {
        return;
    }
    // Nothing fills the pending fort-skill text, so there is nothing to show while it is empty.
    if (WorldData::shared()->fortSkillText.empty()) {
        return;
    }
}

// --- particles of building layouts ---------------------------------------------------------------------------------

bool MainCityBuild::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    // Hooks into layout loading: as each named node of this building's own layout arrives,
    // matching particles are hung on it. Empty slots are left out because they have no building
    // type to match.
    if (target == this && !isEmptySlot()) {
        attachLayoutParticles(memberName, node);
    }
    // The base class still decides the result, so attaching particles never marks a name as
    // handled.
    return RvAnimNode::onAssignMember(target, memberName, node);
}

void MainCityBuild::attachLayoutParticles(std::string_view name, engine::Node* node)
{
    const int type = getBuildType();
    if (type == city_build::kChallenge) {
        if (name == "m_vrotex") {
            constexpr float kVortexTurn = -30.0F;
            // Turns the node by 30 degrees a second without end, a full circle every 12 seconds.
            node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0F, kVortexTurn)));
            return;
        }
        constexpr std::string_view kPrefix = "build431_";
        // For this building the node names double as particle names, so any other node of the
        // layout is passed over.
        if (!name.starts_with(kPrefix)) {
            return;
        }
        std::string particleName(name);
        // A numbered copy drops its two characters from position 11 to name its particle file.
        constexpr size_t kCopyMark = 11;
        if (!particleName.empty() && std::isdigit(static_cast<unsigned char>(particleName.back())) != 0 &&
            particleName.size() > kCopyMark) {
            // For example, "build431_ab_1" ends in a digit and has 13 characters; taking two from
            // position 11 leaves "build431_ab". The length check in the condition matters because
            // erase throws when the position lies past the end.
            particleName.erase(kCopyMark, 2);
        }
        if (auto* particle = makeParticle(particleName, {0, 0})) {
            constexpr float kVortexScale = 1.3F;
            // Compares the node's full name, not the shortened particle name, so only the node
            // called exactly this is enlarged.
            if (name == "build431_xuanzhuan") {
                particle->setScale(kVortexScale);
            }
            node->addChild(particle);
        }
    } else if (type == city_build::kWorkshop) {
        static constexpr std::array<std::string_view, 4> kWorkshopParticles{"gongchang_yan", "gongchang_heiyan",
                                                                            "gongchang_guang", "gongchang_huoxing"};
        // Here a node's name must equal the particle's name in full. The four names differ, so a
        // node gets at most one particle.
        for (std::string_view particleName : kWorkshopParticles) {
            if (name == particleName) {
                if (auto* particle = makeParticle(std::string(particleName), {0, 0})) {
                    node->addChild(particle);
                }
            }
        }
    }
}
