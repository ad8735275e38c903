// The resource bar: amounts and their change tips, the counters that the main building unlocks, the level, power and
// experience texts, the stamina ring and bars, and the gold counter widget.
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr engine::Color3B kGainColor{0, 255, 0};
constexpr engine::Color3B kLossColor{255, 0, 0};
constexpr int kRisingTip = 2;
constexpr int kSinkingTip = 3;
constexpr int kTipFontSize = 20;
constexpr float kTipOffsetX = 60;
constexpr float kGainTipHeight = -30;
constexpr float kLossTipHeight = 0;
constexpr float kSilverTipHeight = -100;
/// Spending a single silver flies no tip.
constexpr int64_t kSilverLossShown = -2;

// The stamina ring's visible arc spans 34 to 93 percent of the timer, so these are the ends that
// an empty and a full ring are mapped to, not 0 and 100.
constexpr float kRingEmpty = 0.34F;
constexpr float kRingFull = 0.93F;
constexpr float kPercent = 100;

constexpr float kCountStepSeconds = 0.05F;
constexpr float kPulseSeconds = 0.1F;
constexpr float kPulseLow = 0.95F;
constexpr float kPulseHigh = 1.15F;
/// Differences of this size or more close half of the gap a step, smaller ones than the middle band one unit.
constexpr int64_t kHalvingFrom = 26;
// Sizes 16 to 25 form the middle band, which moves five units a step.
constexpr int64_t kFiveStepFrom = 16;
constexpr int64_t kFiveStep = 5;

/// The order of `m_oldRes`.
enum OldRes { kOldGold, kOldSteel, kOldWood, kOldIron, kOldFood, kOldSilver };

// One cycle takes 0.2 seconds, 0.1 down and 0.1 up. It repeats without end, so whoever runs it
// must stop it and reset the scale, as `startShowAnima` does.
engine::Action* pulse()
{
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseLow),
                                                                  engine::ScaleTo::create(kPulseSeconds, kPulseHigh)));
}

} // namespace

// --- helpers of every HUD file ---------------------------------------------------------------------------------------

namespace hud {

// Only the top is capped: 150 of 100 gives 1, but -5 of 10 gives -0.5, so a caller whose value can
// be negative clamps it first. A maximum of 0 or less gives 0 and avoids the division.
float fraction(double value, double maximum)
{
    if (maximum <= 0) {
        return 0;
    }
    return static_cast<float>(std::min(value / maximum, 1.0));
}

// Maps the share of stamina onto the ring's arc: 50 of 100 gives 100 * (0.34 + 0.59 * 0.5) = 63.5.
// Stamina above the maximum stays at 93; negative stamina or a maximum of 0 gives 34.
float staminaRingPercent(int32_t stamina, int32_t maximum)
{
    // The division is done in double, since an integer one would give 0 for every share below the
    // maximum.
    const auto shown = static_cast<float>(maximum > 0 ? std::min(stamina, maximum) / static_cast<double>(maximum) : 0);
    return kPercent * (kRingEmpty + (kRingFull - kRingEmpty) * std::max(shown, 0.0F));
}

} // namespace hud

// The step has the sign of the difference and is never larger than it, so the count cannot
// overshoot. From 0 to 100 the steps are 50, 25, 5, 5 and then fifteen times 1. The result is 0
// exactly when both values are equal, which ends the count.
int64_t goldCountStep(int64_t shown, int64_t target)
{
    const int64_t diff = target - shown;
    const int64_t size = std::llabs(diff);
    if (size >= kHalvingFrom) {
        return diff / 2;
    }
    if (size >= kFiveStepFrom) {
        return diff * kFiveStep / size;
    }
    return size == 0 ? 0 : diff / size;
}

// --- the bar -------------------------------------------------------------------------------------------------------

void UIMainScence::dealRefreshResStatus()
{
    const WorldData* world = WorldData::shared();
    hud::setLabel(m_level, RV_ITOA(world->playerInfo.level));
    if (m_goldCounter) {
        m_goldCounter->setGoldValue(world->playerInfo.gold);
    }
    hud::setLabel(m_wood, RV_ITOA_K(world->resources.wood));
    hud::setLabel(m_iron, RV_ITOA_K(world->resources.iron));
    hud::setLabel(m_food, RV_ITOA_K(world->resources.food));
    hud::setLabel(m_stone, RV_ITOA_K(world->resources.silver));
    // Makes the amounts just painted the new baseline. Code that needs the change since the last
    // refresh must take it before calling this method.
    refreshOldResource();
    refreshUiGold(world->playerInfo.gold);
}

void UIMainScence::refreshOldResource()
{
    const WorldData* world = WorldData::shared();
    const ShortageInfo& res = world->resources;
    // The order must match `OldRes`, because `refreshCityRes` picks the entries by those indices.
    m_oldRes = {world->playerInfo.gold, res.steel, res.wood, res.iron, res.food, res.silver};
}

// A change of 0 counts as a gain and reads "+0" unless `text` replaces the number. 500 gives a
// green "+500"; -500 gives a red "-500", its sign coming from the number itself.
void UIMainScence::flyResourceTip(int64_t change, engine::Node* bar, float height, const std::string& text)
{
    if (!hud::isShown(m_UserNode) || !bar) {
        return;
    }
    const bool gain = change >= 0;
    const std::string shown = !text.empty() ? text : gain ? "+" + std::to_string(change) : std::to_string(change);
    RVUsualMeths::flyResourceChangeTip(shown, m_flyTipNode, {bar->getPositionX() + kTipOffsetX, height},
                                       gain ? kGainColor : kLossColor, gain ? kRisingTip : kSinkingTip, kTipFontSize);
}

void UIMainScence::refreshCityRes(engine::Ref* object)
{
    // An `engine::Bool`, whatever its value, asks for a silent refresh: the baseline moves along,
    // so the change flies no tip later either.
    if (dynamic_cast<engine::Bool*>(object)) {
        dealRefreshResStatus();
        return;
    }
    const ShortageInfo& res = WorldData::shared()->resources;
    // The differences have to be taken before `refreshOldResource` overwrites the baseline, or
    // each of them would be 0.
    const int64_t steel = res.steel - m_oldRes[kOldSteel];
    const int64_t food = res.food - m_oldRes[kOldFood];
    const int64_t wood = res.wood - m_oldRes[kOldWood];
    const int64_t iron = res.iron - m_oldRes[kOldIron];
    const int64_t silver = res.silver - m_oldRes[kOldSilver];
    const int pendingFood = FunctionBuildingController::getInstance()->foodChangeSincePost;
    refreshOldResource();

    if (wood != 0) {
        flyResourceTip(wood, m_woodBarNode, wood > 0 ? kGainTipHeight : kLossTipHeight);
    }
    if (food > 0) {
        // Food gained always tries to fly a tip, but a loss does so only while
        // `foodChangeSincePost` is positive. With that counter positive and the amount unchanged,
        // the tip reads "+0", or the full-store text once food has reached its limit.
        flyResourceTip(food, m_foodBarNode, kGainTipHeight);
    } else if (food < 0 && pendingFood > 0) {
        flyResourceTip(food, m_foodBarNode, kLossTipHeight);
    } else if (food == 0 && pendingFood > 0) {
        const bool full = res.food >= res.foodLimit;
        flyResourceTip(0, m_foodBarNode, kGainTipHeight, full ? langText("220184") : std::string());
    }
    if (iron != 0) {
        flyResourceTip(iron, m_ironBarNode, iron > 0 ? kGainTipHeight : kLossTipHeight);
    }
    // A silver gain is shown only when it comes alone: +100 silver with +5 wood flies just the
    // wood tip. Losses of 2 or more are shown whatever else changed.
    const bool othersUnchanged = steel == 0 && food == 0 && wood == 0 && iron == 0;
    if ((silver >= 1 && othersUnchanged) || silver <= kSilverLossShown) {
        flyResourceTip(silver, m_stoneBarNode, kSilverTipHeight);
    }
    dealRefreshResStatus();
}

void UIMainScence::dealShowResBar()
{
    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int level = buildings->getMainBuildingLv();
    // The stone bar shows silver. Both bars are set on every call, so they are hidden again if the
    // level is below their threshold.
    hud::setShown(m_stoneBarNode, level >= buildings->extraResLevel2);
    hud::setShown(m_ironBarNode, level >= buildings->extraResLevel1);
}

void UIMainScence::setUserData()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    hud::setLabel(m_level, RV_ITOA(player.level));
    // The power text is filled only while it is empty, so calling this again leaves a figure
    // already on display untouched.
    if (m_power && m_power->getString().empty()) {
        m_power->setString(RV_CMD_ITOA(saturatingCast<int64_t>(player.getAllPower())));
    }
    m_powerAnimating = false;
    if (m_expBar) {
        m_expBar->setScaleX(hud::fraction(player.exp, player.maxExp));
    }
}

// Meant to run once for a HUD: each call creates another ring and adds it to `m_staminePro_Node`
// without removing an earlier one.
void UIMainScence::addTiliProgress()
{
    const WorldNewManager* world = WorldNewManager::getInstance();
    m_shownStamine = world->stamina;
    engine::Sprite* ring = RVReloadRes::create_sprite("main_load_01.png");
    m_stamineProgress = engine::ProgressTimer::create(ring);
    if (!m_stamineProgress) {
        return;
    }
    m_stamineProgress->setType(engine::ProgressTimer::Type::Radial);
    m_stamineProgress->setAnchorPoint({0.5F, 0.5F});
    m_stamineProgress->setPosition(0, 0);
    m_stamineProgress->setMidpoint({0.5F, 0.5F});
    m_stamineProgress->setBarChangeRate({0, 0});
    m_stamineProgress->setPercentage(hud::staminaRingPercent(m_shownStamine, world->getStamyMaxValue()));
    if (m_staminePro_Node) {
        m_staminePro_Node->addChild(m_stamineProgress);
    }
    // The ring takes the place of the straight bar, which is hidden only after the ring was
    // created; on the early return above it keeps its visibility.
    hud::setShown(m_staminePro, false);
}

void UIMainScence::onRefreshStamine(engine::Ref* object)
{
    const WorldNewManager* world = WorldNewManager::getInstance();
    // `fraction` caps only the top, so negative stamina is raised to 0 here; otherwise the bars
    // would get a negative scale and be mirrored.
    const float share = hud::fraction(std::max(world->stamina, 0), world->getStamyMaxValue());
    if (m_stamineBar) {
        m_stamineBar->setScaleX(share);
    }
    if (m_staminePro) {
        m_staminePro->setScaleX(share);
    }
}

void UIMainScence::dealAddGoldFly()
{
    if (m_allianceAni) {
        m_allianceAni->removeAllChildrenWithCleanup(true);
        m_allianceAni->setVisible(false);
    }
}

// --- the gold counter ----------------------------------------------------------------------------------------------

bool UIMainScenceGold::init(int64_t value)
{
    if (!engine::Layer::init()) {
        return false;
    }
    // The layout must be loaded before the label is set, since loading is what binds `m_goldNum`.
    // The first value is shown at once, without counting.
    loadLayoutFile("MainUIGold", this, this);
    m_targetValue = value;
    m_shownValue = value;
    m_counting = false;
    hud::setLabel(m_goldNum, RV_CMD_ITOA(value));
    return true;
}

void UIMainScenceGold::bindLayout(LayoutBindings& bind)
{
    bind.member("m_goldNum", m_goldNum);
    bind.member("m_goldIcon", m_goldIcon);
    bind.member("m_goldStar", m_goldStar);
    bind.member("m_goldStar1", m_goldStar1);
}

void UIMainScenceGold::setGoldValue(int64_t value)
{
    // A value of 0 counts down too, so that spending the last gold shows 0.
    m_targetValue = std::max<int64_t>(value, 0);
    // The target is stored before this test on purpose: a running count reads it at every step and
    // turns towards the new value. Starting again while counting would stack a second pulse on the
    // nodes.
    if (m_targetValue == m_shownValue || m_counting) {
        return;
    }
    hud::setShown(m_goldStar, false);
    hud::setShown(m_goldStar1, false);
    if (m_goldIcon) {
        m_goldIcon->runAction(pulse());
    }
    if (m_goldNum) {
        m_goldNum->runAction(pulse());
    }
    m_counting = true;
    schedule(&UIMainScenceGold::startShowAnima, kCountStepSeconds);
}

void UIMainScenceGold::startShowAnima(float dt)
{
    // Runs every 0.05 seconds. The count finishes on the tick after the last number was shown,
    // when the step is 0.
    const int64_t step = goldCountStep(m_shownValue, m_targetValue);
    if (step != 0) {
        m_shownValue += step;
        hud::setLabel(m_goldNum, RV_CMD_ITOA(m_shownValue));
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_goldIcon), static_cast<engine::Node*>(m_goldNum)}) {
        if (node) {
            // The pulse can be stopped at any scale between 0.95 and 1.15, so the normal size has
            // to be restored by hand.
            node->stopAllActions();
            node->setScale(1.0F);
        }
    }
    hud::setShown(m_goldStar, true);
    hud::setShown(m_goldStar1, true);
    // Cleared together with the schedule, so that the next `setGoldValue` can start a new count.
    m_counting = false;
    unschedule(&UIMainScenceGold::startShowAnima);
}
