/*
 * Builds the city wall from a layout chosen by the wall building's level, hands its pieces to the
 * city's sprite batches and shows it burning while the city's defence is below full. initWallBuild
 * loads the layout, whose nodes reach the piece and touch arrays through onAssignMember;
 * setBuildNamePos then moves the pieces out, and deleteBuildHandle takes them away again. The
 * colour methods work through those arrays, since the pieces no longer hang under this node. A
 * one-second check on stage switches between the Default and Fire timelines.
 */
#include "scene/cropscene/MainCityWallBuild.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/popup/building/CityDefWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view kLayoutPrefix = "ImperialCities_2_wall";
constexpr std::string_view kBackPrefix = "m_backWall";
constexpr std::string_view kFrontPrefix = "m_frontWall";
constexpr std::string_view kTouchPrefix = "m_touchNode";
constexpr std::string_view kFireTouch = "m_fTouchNode";
const engine::Color3B kGrey{166, 166, 166};
const engine::Color3B kWhite{255, 255, 255};
constexpr float kShadowSeconds = 0.5F;
constexpr float kClickSeconds = 0.1F;
constexpr float kReclickSeconds = 0.2F;
/// Burnt defence is counted per hour of fire; the times are in seconds.
constexpr double kSecondsPerHour = 3600;
/// The fire values of "world_fire2": "k1" outside the relic area, "k3" inside it.
constexpr size_t kBurnRate = 0;
constexpr size_t kRelicBurnRate = 2;
/// `WorldAllConfig::wallState` of a city inside the relic area.
constexpr int kInRelic = 0;
// Effect 344 is added to the wall's own defence; effect 345 raises the sum by a percentage.
constexpr int kDefenceEffect = 344;
constexpr int kDefencePercentEffect = 345;
constexpr double kPercent = 100;

// onEnter pairs these names with their handlers by index, so the order matters; onExit removes
// whatever the list holds.
const std::array<const char*, 4> kColourNotices = {"msg_play_shadow", "msg_stop_shadow", "msg_set_gary",
                                                   "msg_set_white"};

} // namespace

// The first entry that is at least the level decides the stage. With entries 1, 5 and 10, levels 4
// and 5 both stop at the second and give stage 2, while level 11 passes them all and gives the
// last stage, 5.
int MainCityWallBuild::stageFor(const std::vector<std::string>& appearance, int level)
{
    if (appearance.empty()) {
        return 1;
    }
    for (size_t i = 0; i < appearance.size(); ++i) {
        if (engine::String(appearance[i]).intValue() >= level) {
            // More appearance levels than looks: the last look serves the rest.
            return std::min(static_cast<int>(i) + 1, kStageCount);
        }
    }
    return kStageCount;
}

// Seconds of fire times the hourly rate. With a start at 1000, an end at 8200 and a rate of 100, a
// now of 4600 gives 3600 * 100 / 3600 = 100; from 8200 on the result stays at 200.
int MainCityWallBuild::burntDefence(double now)
{
    const WorldAllConfig& city = WorldData::shared()->worldConfig;
    const double start = city.defenceValueTime;
    const double end = city.fireEndTime;
    // An end at or before the start means there is no fire to count.
    if (start >= end) {
        return 0;
    }
    const double until = std::min(now, end);
    const int rate = city.cityFireValues[city.wallState == kInRelic ? kRelicBurnRate : kBurnRate];
    // A now before the start would give a negative amount, which the clamp turns into 0.
    return std::max(0, static_cast<int>((until - start) * rate / kSecondsPerHour));
}

int MainCityWallBuild::defenceMaximum()
{
    const auto& buildings = WorldData::shared()->buildings;
    const auto wall = buildings.find(kWallKey);
    const double base = wall != buildings.end() ? wall->second.para2 : 0;
    const double flat = RVUsualMeths::getEffectValueById(kDefenceEffect, true);
    const double percent = RVUsualMeths::getEffectValueById(kDefencePercentEffect, true);
    // A base of 1000, a flat 200 and 50 per cent give 1200 * 1.5 = 1800; fractions are cut off.
    return std::max(0, static_cast<int>((base + flat) * (1 + percent / kPercent)));
}

bool MainCityWallBuild::init()
{
    return RvAnimNode::init() && initWallBuild();
}

bool MainCityWallBuild::initWallBuild()
{
    // The arrays must exist before the layout loads, because onAssignMember fills them during
    // loading.
    m_backWalls = engine::Array::create();
    m_frontWalls = engine::Array::create();
    m_touchNodes = engine::Array::create();
    m_contentNode = engine::Node::create();
    addChild(m_contentNode);

    const BuildDataInfoFun* wall = FunctionBuildingController::getInstance()->getFuncBuildingById(kWallKey);
    m_stage = wall ? stageFor(wall->appearance, wall->level) : 1;
    loadLayoutFile(std::string(kLayoutPrefix) + "_" + std::to_string(m_stage), m_contentNode, this);

    setAnchorPoint({0, 0});
    // A layout may lack the fire area, so its uses test for it. It starts hidden because the wall
    // starts in the normal state.
    if (m_fTouchNode) {
        m_fTouchNode->setVisible(false);
    }
    m_overlayNode1 = engine::Node::create();
    m_overlayNode2 = engine::Node::create();
    return true;
}

// Pieces are matched by the start of their name, so a layout may number as many of them as it
// likes without a change here. Returning false reports the node as not taken.
bool MainCityWallBuild::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    if (target != this) {
        return false;
    }
    if (memberName.starts_with(kBackPrefix)) {
        m_backWalls->addObject(node);
    } else if (memberName.starts_with(kFrontPrefix)) {
        m_frontWalls->addObject(node);
    } else if (memberName.starts_with(kTouchPrefix)) {
        m_touchNodes->addObject(node);
    } else if (memberName == kFireTouch) {
        m_fTouchNode = node;
    } else {
        return false;
    }
    return true;
}

void MainCityWallBuild::bindLayout(LayoutBindings& /*bind*/) {}

void MainCityWallBuild::onEnter()
{
    RvAnimNode::onEnter();
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &MainCityWallBuild::playShadowAni, kColourNotices[0]);
    bus->addObserver(this, &MainCityWallBuild::playStopShadowAni, kColourNotices[1]);
    bus->addObserver(this, &MainCityWallBuild::setBuildGary, kColourNotices[2]);
    bus->addObserver(this, &MainCityWallBuild::setBuildWhite, kColourNotices[3]);
    schedule(&MainCityWallBuild::onEnterFrame, 1.0F);
}

void MainCityWallBuild::onExit()
{
    unschedule(&MainCityWallBuild::onEnterFrame);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const char* name : kColourNotices) {
        bus->removeObserver(this, name);
    }
    RvAnimNode::onExit();
}

// Call it once after init: the wall's place is added to each piece's current position, so a second
// call would shift the pieces again. A piece at (10, 20) of a wall at (300, 400) ends at (310,
// 420).
void MainCityWallBuild::setBuildNamePos(int x, int y, engine::Node* layer, engine::SpriteBatchNode* backBatch,
                                        engine::SpriteBatchNode* frontBatch, int z)
{
    m_wallX = x;
    m_wallY = y;
    m_cityLayer = layer;
    m_backBatch = backBatch;
    m_frontBatch = frontBatch;
    if (m_cityLayer) {
        for (engine::Node* overlay : {m_overlayNode1.getObject(), m_overlayNode2.getObject()}) {
            overlay->setPosition(static_cast<float>(x), static_cast<float>(y));
            m_cityLayer->addChild(overlay);
        }
    }
    const engine::Vec2 offset(static_cast<float>(x), static_cast<float>(y));
    auto lift = [&offset](engine::Array* pieces, engine::SpriteBatchNode* batch) {
        for (size_t i = 0; i < pieces->count(); ++i) {
            auto* piece = pieces->objectAt<engine::Node>(i);
            // A node must leave its old parent before it can join the batch; without cleanup its
            // running actions are kept.
            piece->removeFromParentAndCleanup(false);
            if (auto* sprite = dynamic_cast<engine::Sprite*>(piece); sprite && sprite->getTexture()) {
                sprite->getTexture()->setAntiAliasTexParameters();
            }
            piece->setPosition(piece->getPosition() + offset);
            if (batch) {
                batch->addChild(piece);
            }
        }
    };
    lift(m_backWalls, m_backBatch);
    lift(m_frontWalls, m_frontBatch);
    drawResultSpr(z, 0);
    drawPersonSpr(z, 0);
}

void MainCityWallBuild::deleteBuildHandle()
{
    if (m_cityLayer) {
        m_cityLayer->removeChild(m_overlayNode1);
        m_cityLayer->removeChild(m_overlayNode2);
    }
    for (engine::Array* pieces : {m_backWalls.getObject(), m_frontWalls.getObject()}) {
        for (size_t i = 0; i < pieces->count(); ++i) {
            pieces->objectAt<engine::Node>(i)->removeFromParentAndCleanup(true);
        }
        pieces->removeAllObjects();
    }
}

void MainCityWallBuild::forEachPiece(const std::function<void(engine::Node*)>& action) const
{
    for (engine::Array* pieces : {m_backWalls.getObject(), m_frontWalls.getObject()}) {
        for (size_t i = 0; i < pieces->count(); ++i) {
            if (auto* sprite = pieces->objectAt<engine::Sprite>(i)) {
                action(sprite);
            }
        }
    }
}

// One pulse to grey and back takes 0.5 + 0.5 = 1 second and repeats until playStopShadowAni ends
// it.
void MainCityWallBuild::playShadowAni(engine::Ref* /*object*/)
{
    forEachPiece([](engine::Node* piece) {
        if (piece->isVisible()) {
            piece->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::TintTo::create(kShadowSeconds, kGrey.r, kGrey.g, kGrey.b),
                                         engine::TintTo::create(kShadowSeconds, kWhite.r, kWhite.g, kWhite.b))));
        }
    });
}

void MainCityWallBuild::playStopShadowAni(engine::Ref* /*object*/)
{
    forEachPiece([](engine::Node* piece) {
        // Stopping the tint can leave a piece at a shade in between, so white is set outright.
        piece->stopAllActions();
        piece->setColor(kWhite);
    });
}

void MainCityWallBuild::setBuildGary(engine::Ref* /*object*/)
{
    forEachPiece([](engine::Node* piece) { piece->setColor(kGrey); });
}

void MainCityWallBuild::setBuildWhite(engine::Ref* /*object*/)
{
    forEachPiece([](engine::Node* piece) { piece->setColor(kWhite); });
}

// The state follows missing defence, not the fire's end time: with a maximum of 1800, 1700 left
// counts as burning even after the fire is out. A timeline is started only when the state changes,
// so a running animation isn't restarted every second.
void MainCityWallBuild::onEnterFrame(float /*elapsed*/)
{
    const int left = WorldData::shared()->worldConfig.cityDefenceValue - burntDefence(WorldNewManager::getTime());
    const int maximum = defenceMaximum();
    engine::AnimationManager* manager = getAnimManager();
    if (m_wallState == kBurning && left >= maximum) {
        m_wallState = kNormal;
        if (m_fTouchNode) {
            m_fTouchNode->setVisible(false);
        }
        if (manager) {
            manager->runAnimationsForSequenceNamed("Default");
        }
    } else if (m_wallState == kNormal && left < maximum) {
        m_wallState = kBurning;
        if (m_fTouchNode) {
            m_fTouchNode->setVisible(true);
        }
        if (manager) {
            manager->runAnimationsForSequenceNamed("Fire");
        }
    }
}

// The plain touch areas are tested first, so where they overlap the fire area a tap counts as one
// on the wall and opens no window.
bool MainCityWallBuild::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (size_t i = 0; i < m_touchNodes->count(); ++i) {
        if (isNodeContainTouch(m_touchNodes->objectAt<engine::Node>(i), touch)) {
            return true;
        }
    }
    if (m_fTouchNode && m_fTouchNode->isVisible() && isNodeContainTouch(m_fTouchNode, touch)) {
        PopupWindowManager::getInstance()->addPopupInView(CityDefWindow::create(kWallKey), true, false, false);
        return true;
    }
    return false;
}

// The wall flashes grey for 0.1 seconds and stays closed to taps for another 0.2: m_canClick is
// false until judgeCanClick runs, and taps in between are dropped.
void MainCityWallBuild::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_canClick) {
        return;
    }
    m_canClick = false;
    setBuildGary();
    scheduleOnce(&MainCityWallBuild::doClickWall, kClickSeconds);
}

void MainCityWallBuild::doClickWall(float /*elapsed*/)
{
    setBuildWhite();
    scheduleOnce(&MainCityWallBuild::judgeCanClick, kReclickSeconds);
}

void MainCityWallBuild::judgeCanClick(float /*elapsed*/)
{
    m_canClick = true;
}
