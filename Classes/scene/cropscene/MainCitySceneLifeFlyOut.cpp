// Where a gain goes: harvested resources fly as icons from their building into the HUD's resource bar, and power and
// experience fly as sparks from a building to the top of the screen.
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCtiyFlyCell.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fmt/format.h>

namespace {

// A building key carries its type in front and a serial in its last three digits: 415000007 / 1000
// gives 415000, the farm.
constexpr int kKeyFactor = 1000;
constexpr int kSilverMint = 412000;
constexpr int kLumberYard = 413000;
constexpr int kIronMine = 414000;
constexpr int kFarm = 415000;
constexpr int kCollege = 403000;
// Matches none of the kinds 0 to 3, so flyOutKindOf then decides by the building type alone. It
// also makes doFlyOutPut call the building's own handler.
constexpr int kHarvestKind = -1;

constexpr int kMinIcons = 2;
constexpr int kMaxIcons = 10;
// Each further icon gets 0.2 more as its last create argument, so a full flight of ten runs from 0
// to 1.8.
constexpr float kIconGap = 0.2F;
constexpr int kIconFrames = 8;

// The wave timer's interval. DoFlyTroopParticle sets one wave and launches it directly, so the
// first timed call finds none left and only stops the timer.
constexpr float kSparkEvery = 0.5F;
constexpr float kSparkDelay = 0.1F;
constexpr float kSparkMoveSeconds = 1.0F;
constexpr float kSparkWait = 0.5F;
constexpr float kSparkFade = 0.2F;
constexpr float kTargetInset = 80;

// The colours apply to power sparks only; experience sparks keep those of their particle file. The
// position type applies to both.
struct Spark {
    engine::Color4F start;
    engine::Color4F end;
    engine::ParticleSystem::PositionType positionType;
};
// Entry i belongs to the particle named Collection_expF_ followed by i + 1, so order and length
// must match those names.
constexpr std::array<Spark, 3> kPowerSparks = {{
    {{1.0F, 0.77F, 0, 1.0F}, {0, 0, 0, 0}, engine::ParticleSystem::PositionType::Relative},
    {{1.0F, 0.55F, 0, 1.0F}, {1.0F, 0.96F, 0.5F, 0}, engine::ParticleSystem::PositionType::Free},
    {{1.0F, 0.9F, 0, 1.0F}, {0, 0, 0, 0}, engine::ParticleSystem::PositionType::Relative},
}};

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// Text that does not start with a number also gives 0, because atoi reads leading digits only.
int textInt(const std::string& text)
{
    return text.empty() ? 0 : std::atoi(text.c_str());
}

} // namespace

// The index is the kind that flyOutKindOf returns: 0 wood, 1 food, 2 iron, 3 stone. Any other kind
// gets an empty icon prefix and the target {0, 0}, but still the food sound. The entries are
// static, so the returned reference stays valid.
const MainCityScene::FlyOutLook& MainCityScene::flyOutLookOf(int kind)
{
    static const std::array<FlyOutLook, 4> looks = {{
        {"h_wood", {120, -80}, "HarvestWood"},
        {"h_farm", {220, -60}, "HarvestFood"},
        {"h_iron", {320, -40}, "HarvestIron"},
        {"ui_button02", {520, -160}, "HarvestStone"},
    }};
    static const FlyOutLook none{"", {0, 0}, "HarvestFood"};
    return kind >= 0 && kind < static_cast<int>(looks.size()) ? looks[static_cast<size_t>(kind)] : none;
}

// The first match wins and each test accepts either the type or the kind, so the order of the
// tests matters. A farm gives 1 whatever the kind, while an iron mine with kind 0 gives 0, because
// the wood test comes before the iron test. The result is -1 when neither value is known, and
// doFlyOutPut then shows no icons.
int MainCityScene::flyOutKindOf(int type, int kind)
{
    if (type == kFarm || kind == 1) {
        return 1;
    }
    if (type == kLumberYard || kind == 0) {
        return 0;
    }
    if (type == kIronMine || kind == 2) {
        return 2;
    }
    if (type == kSilverMint || kind == 3) {
        return 3;
    }
    return -1;
}

// One icon stands for 100 units, within 2 to 10: 350 gives 3, 50 gives 0 and is raised to 2, and
// 5000 gives 50 and is cut to 10. Zero and negative amounts also give 2.
int MainCityScene::flyOutIconCount(int amount)
{
    // Wide, so that a large harvest cannot wrap the count.
    const int64_t icons = static_cast<int64_t>(amount) * 10 / 1000;
    return static_cast<int>(std::clamp<int64_t>(icons, kMinIcons, kMaxIcons));
}

void MainCityScene::doFlyOutPut(int key, int amount, int kind)
{
    const auto found = m_buildMap.find(key);
    if (found == m_buildMap.end() || !found->second) {
        return;
    }
    // Collecting anything while the tour arrow shows ends the tour: stopArrowClickHandle hides the
    // arrow and tells the guide. This happens even if no icon flies afterwards.
    if (m_arrowSprite && m_arrowSprite->isVisible()) {
        stopArrowClickHandle(0);
    }
    // Runs before the slot and type are checked, so the building reacts to a harvest even when one
    // of those checks ends the method.
    if (kind == kHarvestKind) {
        found->second->doFlyOutPutHandle(0);
    }
    // The building sits on its slot node; the key's serial need not be the slot's number.
    MainCityBuild* building = found->second;
    engine::Node* slot = building->getParent();
    if (!slot) {
        return;
    }
    // Half the building's size is added to the slot's position so that the icons leave from its
    // middle, and getWindowPt turns that city point into a window point.
    const engine::Vec2 start = getWindowPt(slot->getPositionX() + static_cast<float>(building->getWidth() / 2),
                                           slot->getPositionY() + static_cast<float>(building->getHeight() / 2));
    const int flyKind = flyOutKindOf(key / kKeyFactor, kind);
    if (flyKind < 0) {
        return;
    }
    // No parent is given, so doFlyOutPutPos puts the icons on the HUD's fly node.
    doFlyOutPutPos(static_cast<int>(start.x), static_cast<int>(start.y), flyKind, amount, nullptr);
}

void MainCityScene::doFlyOutPutPos(int x, int y, int kind, int amount, engine::Node* parent)
{
    const float winHeight = engine::Director::getInstance().getWinSize().height;
    // Height is counted from the window's top edge, as in the look table's targets. In a window
    // 1000 high, y = 300 becomes -700, and a target of -80 lies 80 below the top.
    const engine::Vec2 start{static_cast<float>(x), static_cast<float>(y) - winHeight};
    const FlyOutLook& look = flyOutLookOf(kind);
    if (!look.sound.empty()) {
        SoundNewManager::sharedSound()->playEffects(std::string(look.sound));
    }
    // A kind outside 0 to 3 falls back to icon kind 0, although flyOutLookOf gives it the empty
    // look.
    const int iconKind = kind >= 0 && kind <= 3 ? kind : 0;
    UIMainScence* hud = UIMainScence::getInstance();
    engine::SpriteBatchNode* batch = hud ? hud->getIconBatchNode() : nullptr;
    // A parent passed by the caller wins over the HUD's node. With neither, the sound still plays
    // but no cell is attached.
    if (!parent && hud) {
        parent = hud->getFlyNode();
    }
    const int icons = flyOutIconCount(amount);
    for (int i = 0; i < icons; ++i) {
        MainCtiyFlyCell* cell = MainCtiyFlyCell::create(start, look.target, iconKind, std::string(look.prefix),
                                                        kIconFrames, batch, static_cast<float>(i) * kIconGap);
        if (cell && parent) {
            parent->addChild(cell);
        }
    }
}

// Mode 0 books the power gained by the building's last level and shows sparks; mode 1 only shows
// power sparks. The caller must not repeat mode 0 for the same upgrade, since each call adds the
// gain again.
void MainCityScene::doFlyBalls(int key, int mode, bool /*flag*/)
{
    const BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(key);
    if (!record) {
        return;
    }
    int previousPower = 0;
    // The row of the level before is found by type plus level minus 1: type 403000 at level 5
    // reads row 403004. At level 0, or without a row, the previous power is 0 and the whole power
    // counts as gain.
    if (record->level > 0) {
        engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(
            std::to_string(record->type + record->level - 1));
        previousPower = row ? textInt(row->valueForKey("power").getString()) : 0;
    }
    // This check stands before the booking, so a building that is not in the city's map adds no
    // power here.
    if (m_buildMap.find(key) == m_buildMap.end()) {
        return;
    }
    const engine::Vec2 start = sparkStartOf(key, record->pos);
    const int gain = record->power - previousPower;
    if (mode == 0) {
        WorldData::shared()->playerInfo.buildingPower += gain;
        post("msg_collect_soldier_add_power");
    }
    // Kind 0 sends sparks to both targets, 1 to power only and 2 to experience only. Experience 10
    // with gain 0 gives 2, experience 0 with gain 25 gives 1, and experience 10 with gain 25 stays
    // 0.
    int sparkKind = 0;
    if (mode == 1) {
        sparkKind = 1;
    } else if (record->previousExp >= 1 && gain <= 0) {
        sparkKind = 2;
    } else if (record->previousExp <= 0 && gain > 0) {
        sparkKind = 1;
    }
    DoFlyTroopParticle(static_cast<int>(start.x), static_cast<int>(start.y), sparkKind);
}

// The slot number comes from the building's record, not from the key. If the slot node or the
// building is missing the result is {0, 0}, so callers check the map first.
engine::Vec2 MainCityScene::sparkStartOf(int key, int slot) const
{
    engine::Node* slotNode = getSlotNode(slot);
    const auto found = m_buildMap.find(key);
    engine::Node* building = found != m_buildMap.end() ? found->second : nullptr;
    if (!slotNode || !building) {
        return {};
    }
    const engine::Size size = building->getContentSize();
    return getWindowPt(slotNode->getPositionX() + size.width / 2, slotNode->getPositionY() + size.height / 2);
}

// The counterpart of doFlyBalls: mode 0 takes the record's whole power off the player's total, not
// just the last level's share, and posts no message.
void MainCityScene::doFlyJianBalls(int key, int mode, bool /*flag*/)
{
    const BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(key);
    if (!record || m_buildMap.find(key) == m_buildMap.end()) {
        return;
    }
    const engine::Vec2 start = sparkStartOf(key, record->pos);
    if (mode == 0) {
        WorldData::shared()->playerInfo.buildingPower -= record->power;
    }
    // The condition before the question mark is the whole "or", so mode 1 or a negative power
    // gives power sparks alone; otherwise both sorts fly.
    const int sparkKind = mode == 1 || record->power < 0 ? 1 : 0;
    DoFlyTroopParticle(static_cast<int>(start.x), static_cast<int>(start.y), sparkKind);
}

void MainCityScene::addPowerAct(engine::Ref* /*object*/)
{
    const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kCollege);
    if (key > 0) {
        // Mode 1 shows the sparks without changing the player's power.
        doFlyBalls(key, 1, false);
    }
}

void MainCityScene::DoFlyTroopParticle(int x, int y, int kind)
{
    // The state must be set before the direct call below, which reads the start, kind and wave
    // count from it.
    m_flyTroopState = {static_cast<float>(x), static_cast<float>(y), 1, kind};
    playFlyArmsParticle(0);
    schedule(&MainCityScene::playFlyArmsParticle, kSparkEvery);
    scheduleOnce(&MainCityScene::flyPowerAni, kSparkDelay);
}

void MainCityScene::launchSparks(const engine::Vec2& from, const engine::Vec2& to, bool power, bool lastWave)
{
    for (size_t i = 0; i < kPowerSparks.size(); ++i) {
        engine::ParticleSystem* spark =
            ParticleManager::createParticle(fmt::format("Collection_expF_{}", i + 1), {}, 0, nullptr);
        if (!spark) {
            continue;
        }
        if (power) {
            spark->setStartColor(kPowerSparks[i].start);
            spark->setEndColor(kPowerSparks[i].end);
        }
        spark->setPositionType(kPowerSparks[i].positionType);
        spark->setPosition(from);
        addChild(spark);
        engine::FiniteTimeAction* end = nullptr;
        // Fading does not remove a spark, so each one ends by calling doFlyTroopFinish on itself.
        auto* finish = engine::CallFunc::create([this, spark] { doFlyTroopFinish(spark); });
        // Only the last spark of the last wave carries the message, so the HUD hears once per
        // target and not three times.
        if (lastWave && i + 1 == kPowerSparks.size()) {
            engine::String* which = engine::String::create(power ? "power" : "exp");
            auto* tell = engine::CallFunc::create(
                [this, which = SafeObject<engine::String>(which)] { doFlyTroopFinishToUI(which); });
            end = engine::Sequence::create(engine::DelayTime::create(kSparkWait), tell,
                                           engine::FadeOut::create(kSparkFade), finish);
        } else {
            end = engine::Sequence::create(engine::DelayTime::create(kSparkWait), engine::FadeOut::create(kSparkFade),
                                           finish);
        }
        // The move and the ending run side by side. The ending takes 0.5 + 0.2 = 0.7 seconds, so
        // the spark is gone before its one-second move is over. The exponential ease has covered
        // about 97% of the way by half time, so the fade happens practically at the target.
        spark->runAction(engine::Spawn::create(
            engine::EaseExponentialOut::create(engine::MoveTo::create(kSparkMoveSeconds, to)), end));
    }
}

// Called once directly and then by the timer. Each call uses up one wave, and the call that finds
// none left unschedules the timer.
void MainCityScene::playFlyArmsParticle(float /*dt*/)
{
    if (m_flyTroopState.waves <= 0) {
        unschedule(&MainCityScene::playFlyArmsParticle);
        m_flyTroopState.waves = 0;
        return;
    }
    --m_flyTroopState.waves;
    const bool lastWave = m_flyTroopState.waves == 0;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 powerTarget{static_cast<float>(static_cast<int>(win.width / 2)),
                                   static_cast<float>(static_cast<int>(win.height - kTargetInset))};
    const engine::Vec2 expTarget{kTargetInset, static_cast<float>(static_cast<int>(win.height - kTargetInset))};
    const engine::Vec2 start{m_flyTroopState.x, m_flyTroopState.y};
    // The two tests overlap on purpose: kind 0 passes both, and kinds 1 and 2 each pass one.
    if (m_flyTroopState.kind != 2) {
        launchSparks(start, powerTarget, true, lastWave);
    }
    if (m_flyTroopState.kind != 1) {
        launchSparks(start, expTarget, false, lastWave);
    }
}

void MainCityScene::flyPowerAni(float /*dt*/) {}

void MainCityScene::doFlyCargoOutPut(engine::Ref* /*object*/) {}

// The pending text has the form key|x|y: "415000007|2250|630" moves the view to (2250, 630) and
// then treats building 415000007.
void MainCityScene::doShowHarvestAni(engine::Ref* /*object*/)
{
    std::string& pending = WorldData::shared()->harvestAnimText;
    if (pending.empty()) {
        return;
    }
    // pending refers to the shared string itself, so the text is copied before it is cleared.
    // Clearing it ahead of the parsing makes each text play once at most, and a malformed one is
    // dropped for good.
    const std::string text = pending;
    pending.clear();
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, "|", parts);
    if (parts.size() != 3) {
        return;
    }
    const int key = textInt(parts[0]);
    doMoveToPosHandle(static_cast<float>(textInt(parts[1])), static_cast<float>(textInt(parts[2])), 2, 0.5F, 1.0F,
                      true);
    FunctionBuildingController::getInstance()->addSpring(key);
    post("msg_show_skill_harvest", engine::String::create(std::to_string(key)));
}

void MainCityScene::scheduleHarvestAni(float /*dt*/)
{
    doShowHarvestAni(nullptr);
}
