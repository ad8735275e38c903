// The login intake of the server's configuration groups: world, alliance and city values, then costs, chat, events
// and feature switches. A group is guarded (written only when present) or always read (absent reads as empty).
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/online/LuaManager.h"

#include "controller/alliance/UnionManager.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/LevyControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/quest/MissionController.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "controller/mail/PostController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>
#include <vector>

namespace {

using dict_read::has;

/// A group of "dataConfig" when it is a dictionary, else null (a guarded group is then skipped).
const engine::Dictionary* group(const engine::Dictionary* config, std::string_view name)
{
    return config ? config->objectAs<engine::Dictionary>(name) : nullptr;
}

/// An always-read group: a missing one reads as empty, so its keys as 0.
const engine::Dictionary* always(const engine::Dictionary* config, std::string_view name)
{
    static const engine::Dictionary kEmpty;
    const engine::Dictionary* found = group(config, name);
    return found ? found : &kEmpty;
}

std::string key(int n)
{
    return "k" + std::to_string(n);
}

// Reads "k" plus the number as an integer. The server's keys start at 1 and the arrays at 0, hence
// the "+ 1" in the loops below: element 0 comes from k1.
int32_t k(const engine::Dictionary* g, int n)
{
    return dict_read::integer(g, key(n));
}

int32_t plainInteger(const engine::Dictionary* config, std::string_view name)
{
    return dict_read::integer(config, name);
}

// The pieces are copies, so they outlive the source text. Their number depends on what the server
// sent, so callers compare it with what they need before indexing.
std::vector<std::string> pieces(const std::string& text, const char* separators)
{
    std::vector<std::string> out;
    RVUsualMeths::splitStrByTag(text, separators, out);
    return out;
}

// Goes through the engine's string class so that a piece of a list is converted by the same rules
// as a whole dictionary value.
int32_t integerOf(const std::string& text)
{
    return engine::String(text).intValue();
}

/// The world map, stamina, marches, fire, alliance and city values.
void readWorldAndCity(const engine::Dictionary* config, WorldData& world)
{
    WorldAllConfig& wc = world.worldConfig;

    // Always read, so without the group the value becomes 0 and does not keep what an earlier
    // login set.
    WorldNewManager::getInstance()->allianceTerritoryValue = k(always(config, "alliance_territory"), 3);

    // Set back to 0 first, so a missing group switches it off. The guarded groups that follow have
    // no such reset and keep their earlier values when missing.
    world.funcSwitch = 0;
    if (const auto* g = group(config, "func_switch")) {
        world.funcSwitch = k(g, 1);
    }
    if (const auto* g = group(config, "alliance_cost")) {
        // The size of the target array decides how many keys are read, so enlarging it is enough
        // to take in a further key. The same holds for the weights, rally and march values.
        for (size_t i = 0; i < world.allianceCosts.size(); ++i) {
            world.allianceCosts.at(i) = k(g, static_cast<int>(i) + 1);
        }
    }
    if (const auto* g = group(config, "alliance_set")) {
        // The keys run against the ranks: k2 is the limit for R3 and k1 the one for R4.
        UnionManager::getInstance()->setLimitForR3(k(g, 2));
        UnionManager::getInstance()->setLimitForR4(k(g, 1));
    }
    if (const auto* g = group(config, "alliance_tips_refreshtime")) {
        UnionManager::getInstance()->setUnionRefresh(k(g, 1));
    }
    if (const auto* g = group(config, "resources_weight")) {
        for (size_t i = 0; i < world.resourceWeights.size(); ++i) {
            world.resourceWeights.at(i) = k(g, static_cast<int>(i) + 1);
        }
    }
    if (const auto* g = group(config, "world_rally")) {
        // The rally values k1 to k6, in their own order.
        for (size_t i = 0; i < world.rallyConfig.size(); ++i) {
            world.rallyConfig.at(i) = k(g, static_cast<int>(i) + 1);
        }
    }
    if (const auto* g = group(config, "language")) {
        const std::vector<std::string> switches = pieces(dict_read::text(g, "k1"), ";");
        for (size_t i = 0; i < world.languageSwitches.size(); ++i) {
            // A switch for which no piece was sent is on. With four switches, "0;1" gives 0, 1, 1,
            // 1.
            world.languageSwitches.at(i) = i < switches.size() ? integerOf(switches.at(i)) : 1;
        }
    }
    world.inviteCost = k(always(config, "invite_cost"), 1);
    if (const auto* g = group(config, "vip")) {
        world.vipConfig = {k(g, 1), k(g, 2)};
    }
    if (has(config, "monster_count")) {
        wc.staminaMax = plainInteger(config, "monster_count");
    }
    if (has(config, "monster_interval")) {
        const std::vector<std::string> parts = pieces(dict_read::text(config, "monster_interval"), ";");
        if (!parts.empty()) {
            // Only the first piece is used. The staminaInterval value does not come from this
            // entry but from k3 of the "monster" group below.
            wc.staminaPerInterval = integerOf(parts.front());
        }
    }
    if (has(config, "monster_decr")) {
        wc.monsterStaminaCost = plainInteger(config, "monster_decr");
    }
    if (has(config, "boss_decr")) {
        wc.bossStaminaCost = plainInteger(config, "boss_decr");
    }
    // Both lists grow at every call; a login reads them once.
    if (const auto* g = group(config, "worldmap_time")) {
        for (int n = 1; n <= 4; ++n) {
            wc.worldmapTimes.push_back(k(g, n));
        }
    }
    if (const auto* g = group(config, "worldmap_map")) {
        for (int n = 1; n <= 4; ++n) {
            wc.worldmapMaps.push_back(k(g, n));
        }
    }
    if (const auto* g = group(config, "world_march")) {
        for (size_t i = 0; i < wc.marchValues.size(); ++i) {
            // Read with number() and not with k(), because k() would narrow the value to a 32-bit
            // integer.
            wc.marchValues.at(i) = dict_read::number(g, key(static_cast<int>(i) + 1));
        }
    }
    if (const auto* g = group(config, "world_scout")) {
        wc.scoutValues.at(0) = k(g, 1);
        wc.scoutValues.at(1) = k(g, 2);
    }
    const auto* march = group(config, "march");
    // Without the group the limit is 1, not the 0 that an always-read group would give.
    TroopsNewManager::getInstance()->heroLimit = march ? static_cast<int32_t>(k(march, 1)) : 1;

    // Two groups share cityFireValues: slots 0 to 2 take k1 to k3 of "world_fire2", and slots 3 to
    // 6 take k1 to k4 of "world_fire1". Slot 4 is therefore k2 of "world_fire1". A change to the
    // first count moves the second block, and kDefenceBaseIndex has to move with it.
    constexpr size_t kFire2Count = 3;
    constexpr size_t kFire1Count = 4;
    constexpr size_t kDefenceBaseIndex = 4;
    if (const auto* g = group(config, "world_fire2")) {
        for (size_t i = 0; i < kFire2Count; ++i) {
            wc.cityFireValues.at(i) = k(g, static_cast<int>(i) + 1);
        }
    }
    if (const auto* g = group(config, "world_fire1")) {
        for (size_t i = 0; i < kFire1Count; ++i) {
            wc.cityFireValues.at(kFire2Count + i) = k(g, static_cast<int>(i) + 1);
        }
    }
    // Stands after both groups so that it sees the new slot 4, and outside their guards: without
    // "world_fire1" it takes whatever that slot already held.
    wc.defenceBase = wc.cityFireValues.at(kDefenceBaseIndex);
    // Needs k1 as well as the group, so a group without it does not blank the text.
    if (const auto* g = group(config, "worldmap_city"); g && has(g, "k1")) {
        wc.worldCityText = dict_read::text(g, "k1");
    }
    if (const auto* g = group(config, "monster")) {
        // Comes after "monster_decr" and writes the same field, so this group wins when both are
        // sent. Swapping the two blocks would turn that round.
        wc.monsterStaminaCost = k(g, 4);
        wc.staminaInterval = k(g, 3);
    }
    if (const auto* g = group(config, "worldmap_pve")) {
        wc.pveValues.at(0) = k(g, 1);
        wc.pveValues.at(1) = k(g, 2);
    }
    if (const auto* g = group(config, "worldmap_pvenum")) {
        // Walks the entries instead of counting, so the levels may have gaps. The map is not
        // cleared: a level missing from the group keeps its earlier count.
        for (const engine::Dictionary::Entry& entry : *g) {
            // The first character of the key is dropped and the rest is the level: "k12" gives 12.
            // The size test keeps substr(1) from throwing on an empty key.
            const auto level = static_cast<uint32_t>(integerOf(entry.key.size() > 1 ? entry.key.substr(1) : ""));
            // A value that is not a string yields null here and is stored as a count of 0.
            const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
            wc.pveCountByLevel[level] = static_cast<uint32_t>(value ? value->intValue() : 0);
        }
    }

    const auto* base = always(config, "building_base");
    // All nine values, k1 to k9, are handed over in one array. The group is always read, so
    // without it the controller receives nine zeros.
    std::array<int32_t, 9> buildingBase{};
    for (size_t i = 0; i < buildingBase.size(); ++i) {
        buildingBase.at(i) = k(base, static_cast<int>(i) + 1);
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    buildings->setBuildingBase(buildingBase);
    // The free speed time is k2, the same number as element 1 of the array above. The controller
    // gets its copy through the getter, so the two agree even if the setter were to adjust the
    // value.
    world.setFreeSpeedTime(k(base, 2));
    buildings->freeSpeedTime = world.getFreeSpeedTime();

    const auto* mail = always(config, "mail");
    for (size_t i = 0; i < world.lordInfo.mailLimits.size(); ++i) {
        world.lordInfo.mailLimits.at(i) = k(mail, static_cast<int>(i) + 1);
    }
}

/// Gold prices, level caps, chat limits, events and feature switches.
void readCostsAndSwitches(const engine::Dictionary* data, const engine::Dictionary* config, WorldData& world)
{
    const auto* cdGold = always(config, "cd_gold");
    // Counts up from k1 and stops at the first missing key: with k1, k2 and k4 only the first two
    // are taken. The table is not cleared, so entries of an earlier login remain unless they are
    // overwritten.
    for (int n = 1; has(cdGold, key(n)); ++n) {
        world.goldPerTimeTable[key(n)] = dict_read::single(cdGold, key(n));
    }
    // k5 and k6 are the resource price steps, k7 and k8 the upgrade-item price steps.
    const auto* resourceCost = always(config, "resource_cost");
    for (const engine::Dictionary::Entry& entry : *resourceCost) {
        // Stays null for an ordinary price. When set, it marks the value as a list of steps and
        // says where the list goes: k5 to resourceGoldGaps 0, k8 to hornGoldGaps 1.
        std::vector<std::string>* steps = nullptr;
        if (entry.key == "k5" || entry.key == "k6") {
            steps = &world.resourceGoldGaps.at(entry.key == "k5" ? 0 : 1);
        } else if (entry.key == "k7" || entry.key == "k8") {
            steps = &world.hornGoldGaps.at(entry.key == "k7" ? 0 : 1);
        }
        const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
        if (steps) {
            *steps = pieces(value ? value->getString() : "", "|");
        } else {
            // The ordinary prices arrive in thousandths: "250" is stored as 0.25. A value that is
            // not a string gives a price of 0.
            constexpr double kPerMille = 1000.0;
            world.goldPerResourceTable[entry.key] =
                static_cast<float>(static_cast<double>(value ? value->floatValue() : 0.0F) / kPerMille);
        }
    }
    const auto* cdCost = always(config, "cd_cost");
    for (size_t i = 0; i < world.levelConfig.cdCostFactors.size(); ++i) {
        world.levelConfig.cdCostFactors.at(i) = dict_read::single(cdCost, key(static_cast<int>(i) + 1));
    }
    // Always read, so it falls to 0 without "ranking", whereas the king war time next to it keeps
    // its value without "king".
    world.levelConfig.rankingLevel = k(always(config, "ranking"), 3);
    if (const auto* g = group(config, "king")) {
        world.kingWarTime = k(g, 3);
    }
    // Both chat controllers keep their own copy of the interval and have to be given the same one;
    // without the setting both get 0.
    const int32_t chatInterval = dict_read::integer(always(config, "serverConfig"), "chat_interval");
    TalkingController::getInstance()->setChatInterval(chatInterval);
    ChatController::getInstance()->setChatInterval(chatInterval);
    PortMovementController::getInstance()->parseTimeData(always(config, "online_reward"));

    // Lies directly in the login data, beside "dataConfig" and not inside it. The time and the
    // info are guarded one by one, so either can be renewed alone.
    const auto* cargo = data ? data->objectAs<engine::Dictionary>("cargo") : nullptr;
    if (has(cargo, "rewardTime")) {
        PortMovementController::getInstance()->awardTime = dict_read::integer(cargo, "rewardTime");
    }
    if (has(cargo, "rewardInfo")) {
        PortMovementController::getInstance()->awardInfo = dict_read::text(cargo, "rewardInfo");
    }

    // The caps are first set to this value, so a login without "player_max" lifts them instead of
    // keeping old ones.
    constexpr int32_t kNoLevelCap = 99999;
    world.playerMaxLevel = kNoLevelCap;
    world.generalMaxLevel = kNoLevelCap;
    world.buildingMaxLevel = kNoLevelCap;
    // The emptiness test does the work of a null check here, since always() does not return null.
    // A group that is present replaces all three caps, and a key missing from it gives a cap of 0,
    // not 99999. The flag count has no default and is left alone without the group.
    if (const auto* g = always(config, "player_max"); !g->empty()) {
        world.playerMaxLevel = k(g, 1);
        world.buildingMaxLevel = k(g, 2);
        world.allianceFlagCount = k(g, 3);
    }
    // The gold that the join-alliance prompt shows: a plain entry of the constant table, like "shield_base_2" below,
    // and not a value of a group. Its only reader is that prompt.
    if (has(config, "k4")) {
        world.constantK4 = plainInteger(config, "k4");
    }
    if (has(config, "shield_base_2")) {
        world.shieldBaseLevel = plainInteger(config, "shield_base_2");
    }
    // The port award switch and the achievement show tag are read from "function_on", not from "function_on3"
    // (whose k4 is the flag and banner switch, below): this intake decides where each configuration value comes
    // from; the port and achievement controllers only keep what it hands them.
    if (has(config, "function_on")) {
        // Within a group that is present, a missing k4 or k5 reads as off. Without the group none
        // of the four values is touched.
        const auto* g = always(config, "function_on");
        PortMovementController::getInstance()->functionOnK4 = dict_read::flag(g, "k4");
        world.isForumOn = dict_read::flag(g, "k5");
        MissionController::getInstance()->setShowTag(k(g, 9));
        world.isForumOn2 = has(g, "k11") && dict_read::flag(g, "k11");
    }
    if (has(config, "function_on2")) {
        TalkingController::getInstance()->setIsNoticeOpen(dict_read::flag(always(config, "function_on2"), "k4"));
    }
    // Off by default, so it takes both the group and its k4 to switch it on.
    world.isFlagChoiceOn = false;
    if (const auto* g = always(config, "function_on3"); has(config, "function_on3")) {
        if (has(g, "k4")) {
            world.isFlagChoiceOn = dict_read::flag(g, "k4");
        }
        if (has(g, "k5")) {
            PostController::getInstance()->setChatRoomEnable(true);
        }
    }
    if (has(config, "notice")) {
        const auto* g = always(config, "notice");
        TalkingController* talking = TalkingController::getInstance();
        talking->setNoticeShowTime(k(g, 1));
        talking->setNoticeCharMax(k(g, 2));
        talking->setNoticePrice(k(g, 3));
    }
    // Also read from the login data itself. This fills the block list but does not set its loaded
    // flag; initBlockUserData does that in a later step.
    if (const auto* list = data ? data->objectAs<engine::Array>("chatShield") : nullptr) {
        world.chatBlockList.analysis(list);
    }
    if (has(config, "chatShieldMax")) {
        world.chatBlockList.limit = plainInteger(config, "chatShieldMax");
    }
    if (auto* list = data ? data->objectAs<engine::Array>("exchange_gift") : nullptr) {
        LuaManager::getInstance()->initExchangeGiftInfo(list);
    }
    if (has(data, "repayinfo")) {
        // always() is used on the login data here: if "repayinfo" is present but not a dictionary,
        // the controller gets an empty one instead of null.
        ReBuyController::getInstance()->initRebuyData(always(data, "repayinfo"));
    }
    if (const auto* g = group(config, "wb_fire"); has(config, "wb_fire")) {
        world.worldBossFire = k(g, 1);
    }
    if (has(config, "wb_condition")) {
        const auto* g = always(config, "wb_condition");
        // The three conditions are passed together, so a key missing from the group arrives as 0
        // and does not keep its former value.
        MovementController::getInstance()->setWorldBossCondition(k(g, 1), k(g, 2), k(g, 3));
    }
    if (has(config, "shop")) {
        ToolNewManager::getInstance()->maxBuyCount = k(always(config, "shop"), 1);
    }
    if (const auto* g = group(config, "forming")) {
        // k1 holds both levy costs in one text, the first levy before the second: "10;20" sets 10
        // and 20, while "10" sets only the first.
        engine::Array* parts = RVUsualMeths::split(dict_read::text(g, "k1"), ";");
        // Returns no value for an index past the end or an element that is not a string. This
        // tells a missing piece from a cost of 0, which a plain integer read could not do.
        const auto piece = [parts](size_t i) {
            const auto* text = parts && i < parts->count() ? parts->objectAt<engine::String>(i) : nullptr;
            return text ? std::optional<int32_t>(text->intValue()) : std::nullopt;
        };
        LevyControl* levy = LevyControl::getInstance();
        levy->levyCostItemId = k(g, 3);
        levy->secondLevyLevel = k(g, 4);
        // A missing piece leaves its cost as it was.
        levy->firstLevyCost = piece(0).value_or(levy->firstLevyCost);
        levy->secondLevyCost = piece(1).value_or(levy->secondLevyCost);
    }
    if (const auto* g = group(config, "position")) {
        // The four levels are replaced as one, k1 to k4 in order; a key missing from the group
        // sets its level to 0.
        QuickPositioningController::getInstance()->searchMaxLevels = {k(g, 1), k(g, 2), k(g, 3), k(g, 4)};
    }
}

} // namespace

// Step 17 of the intake. It finds the configuration once and passes it to both readers; the second
// also gets the whole login dictionary, because the cargo, block list, gift and repay parts lie
// outside "dataConfig".
void RVUsualMeths::initConfigData(engine::Dictionary* data)
{
    const engine::Dictionary* config = group(data, "dataConfig");
    static const engine::Dictionary kEmpty;
    if (!config) {
        // Without "dataConfig" the readers still run on an empty dictionary: guarded groups are
        // skipped, while the always-read ones and the defaults are written. Returning early would
        // leave those at the values of an earlier login.
        config = &kEmpty;
    }
    WorldData& world = *WorldData::shared();
    readWorldAndCity(config, world);
    readCostsAndSwitches(data, config, world);
}
