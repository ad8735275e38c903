/*
 * Turns a leaderboard reply into a ranking dictionary and passes it to the handler found in a
 * table under the board type. Alliance boards and player boards each end in one shared function,
 * which replaces the matching rows in the world state and then posts a notice. Type 7 takes
 * another path: it stores no rows and only posts the player's own place. The dictionary is the
 * sole link between the two halves, so a key written while building it must match the one read by
 * the board functions.
 */
#include "receive/SimpleRankReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "model/DictRead.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"

#include "DseSimpleRank.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <array>
#include <cstdint>

namespace {

/// The board types.
enum : int {
    // The values are indexes into kSubHandlers, and the range test in makeRankingDictionary relies
    // on the player boards 2 to 6 being consecutive.
    kAlliancePower = 0,
    kAllianceKills = 1,
    kPlayerPower = 2,
    kPlayerKills = 3,
    kPlayerBuildings = 4,
    kPlayerLevel = 5,
    kPlayerStages = 6,
    kOwnPowerPlace = 7,
};

using SubHandler = void (*)(engine::Dictionary*);

// Indexed by board type, so the order must follow the enum. Types 5 and 6 share one handler, since
// both only fill the player rows.
constexpr std::array<SubHandler, 8> kSubHandlers = {
    &SimpleRankReceive::handleAllianceRankList,       &SimpleRankReceive::handleAllianceKillRankList,
    &SimpleRankReceive::handlePlayerRankList,         &SimpleRankReceive::handlePlayerKillRankList,
    &SimpleRankReceive::handlePlayerBuildingRankList, &SimpleRankReceive::handlePlayerLevelRankList,
    &SimpleRankReceive::handlePlayerLevelRankList,    &SimpleRankReceive::handlePlayerPowerRank};

void put(engine::Dictionary* dict, const char* key, const std::string& text)
{
    dict->setObject(engine::String::create(text), key);
}

void putNumber(engine::Dictionary* dict, const char* key, int64_t number)
{
    put(dict, key, std::to_string(number));
}

engine::Dictionary* paramsOf(engine::Dictionary* ranking)
{
    return RVUsualMeths::dynamciCaseDict(ranking ? ranking->objectForKey("params") : nullptr);
}

// Stands in an empty array when no rows are found, because the callers dereference the result in
// their loops. The params themselves must not be null.
engine::Array* rowsOf(const engine::Dictionary* params)
{
    auto* rows = params->objectAs<engine::Array>("ranking");
    return rows ? rows : engine::Array::create();
}

void allianceBoard(engine::Dictionary* ranking)
{
    engine::Dictionary* params = paramsOf(ranking);
    MainManagerController::getInstance()->removeWaitingPanel();
    RankDataList& lists = WorldData::shared()->rankLists;
    // Without the key the former place is kept. Dictionaries from makeRankingDictionary carry it
    // in every case, with 0 for a reply that has no own rank.
    if (dict_read::has(params, "selfRanking")) {
        lists.selfAllianceRanking = dict_read::integer(params, "selfRanking");
    }
    // Power and kill boards share this list, so the rows of the last reply replace those of the
    // other board too.
    lists.allianceEntries.clear();
    for (const auto& element : *rowsOf(params)) {
        UnionRankDataInfo* row = UnionRankDataInfo::create();
        row->update(RVUsualMeths::dynamciCaseDict(element.get()));
        lists.allianceEntries.emplace_back(row);
    }
    // Posted last, so that listeners find the new rows and place already stored.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ALLIANCE_RANK");
}

// Works as allianceBoard does, for the five player boards, and also gives each row the refresh
// time of the whole reply.
void playerBoard(engine::Dictionary* ranking)
{
    engine::Dictionary* params = paramsOf(ranking);
    MainManagerController::getInstance()->removeWaitingPanel();
    RankDataList& lists = WorldData::shared()->rankLists;
    if (dict_read::has(params, "selfRanking")) {
        lists.selfRanking = dict_read::integer(params, "selfRanking");
    }
    constexpr double kMillisecondsPerSecond = 1000;
    // Dividing by a double keeps fractions of a second: 1500 becomes 1.5.
    const double refreshTime = dict_read::number(params, "refreshTime") / kMillisecondsPerSecond;
    lists.playerEntries.clear();
    for (const auto& element : *rowsOf(params)) {
        PlayerRankDataInfo* row = PlayerRankDataInfo::create();
        row->update(RVUsualMeths::dynamciCaseDict(element.get()), refreshTime);
        lists.playerEntries.emplace_back(row);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("PLAYER_RANK");
}

void fillAllianceRow(engine::Dictionary* row, const ExRankData& data, int type)
{
    const ExAllianceLite& alliance = data.aln();
    // Replaces the "uid" that makeRankingDictionary set from the entry's own id.
    putNumber(row, "uid", alliance.id());
    put(row, "alliancename", alliance.name());
    put(row, "abbr", alliance.abbrname());
    // An alliance without an icon gets no "icon" key, rather than a 0.
    if (alliance.has_icon()) {
        putNumber(row, "icon", alliance.icon());
    }
    put(row, "leader", alliance.leader());
    // The score's key depends on the board: "fightpower" for type 0, "armyKill" for type 1. "nums"
    // repeats it under a key that is the same for both.
    putNumber(row, type == kAlliancePower ? "fightpower" : "armyKill", data.score());
    putNumber(row, "nums", data.score());
}

void fillPlayerRow(engine::Dictionary* row, const ExRankData& data, int type)
{
    put(row, "alliancename", data.aln().name());
    put(row, "abbr", data.aln().abbrname());
    put(row, "uid", data.user().userid());
    putNumber(row, "pic", data.user().pic());
    put(row, "name", data.user().nickname());
    // The one score goes under all three keys, whichever board this is, so the key alone doesn't
    // tell what was ranked.
    for (const char* key : {"power", "armyKill", "level"}) {
        putNumber(row, key, data.score());
    }
    put(row, "picVer", "100");
    // A stage score packs two numbers: the upper 16 bits are the big stage, the lower 16 the small
    // one. 196613 is 3 * 65536 + 5 and gives 3 and 5. The unsigned type makes the shift fill with
    // zeros.
    if (type == kPlayerStages) {
        constexpr int kStageBits = 16;
        constexpr uint32_t kLowStage = 0xFFFF;
        const auto score = static_cast<uint32_t>(data.score());
        putNumber(row, "bigStage", score >> kStageBits);
        putNumber(row, "maxSmallStage", score & kLowStage);
    }
}

} // namespace

engine::Dictionary* SimpleRankReceive::makeRankingDictionary(const DseSimpleRank& message)
{
    engine::Dictionary* ranking = engine::Dictionary::create();
    engine::Dictionary* params = engine::Dictionary::create();
    ranking->setObject(params, "params");
    putNumber(params, "selfRanking", message.has_selfrank() ? message.selfrank() : 0);
    engine::Array* rows = engine::Array::create();
    // The array is attached while still empty; the rows added below show up in it because the
    // dictionary holds the same object.
    params->setObject(rows, "ranking");
    const int type = message.type();
    for (const ExRankData& data : message.rank()) {
        engine::Dictionary* row = engine::Dictionary::create();
        rows->addObject(row);
        putNumber(row, "uid", data.id());
        if (type == kAlliancePower || type == kAllianceKills) {
            fillAllianceRow(row, data, type);
        } else if (type >= kPlayerPower && type <= kPlayerStages) {
            fillPlayerRow(row, data, type);
        } else if (type == kOwnPowerPlace) {
            // Set inside the loop, so a type 7 reply without entries leaves "selfRank" out. It is
            // an integer object on the outer dictionary, unlike the text values under "params".
            ranking->setObject(engine::Integer::create(message.selfrank()), "selfRank");
        }
    }
    return ranking;
}

void SimpleRankReceive::handleResponse(DseSimpleRank& message, int)
{
    engine::Dictionary* ranking = makeRankingDictionary(message);
    const int type = message.type();
    // The sign is tested before the cast, as a negative type would become a huge index. Types
    // outside 0 to 7 are ignored.
    if (type >= 0 && static_cast<size_t>(type) < kSubHandlers.size()) {
        kSubHandlers[static_cast<size_t>(type)](ranking);
    }
}

void SimpleRankReceive::handleAllianceRankList(engine::Dictionary* ranking)
{
    allianceBoard(ranking);
}

void SimpleRankReceive::handleAllianceKillRankList(engine::Dictionary* ranking)
{
    allianceBoard(ranking);
}

void SimpleRankReceive::handlePlayerRankList(engine::Dictionary* ranking)
{
    playerBoard(ranking);
}

void SimpleRankReceive::handlePlayerKillRankList(engine::Dictionary* ranking)
{
    playerBoard(ranking);
}

void SimpleRankReceive::handlePlayerBuildingRankList(engine::Dictionary* ranking)
{
    playerBoard(ranking);
}

void SimpleRankReceive::handlePlayerLevelRankList(engine::Dictionary* ranking)
{
    playerBoard(ranking);
}

// A reply without rows still posts, with no object, as the ranking handlers' own description gives; the reply's
// wire description, which posts nothing then, does not hold here.
void SimpleRankReceive::handlePlayerPowerRank(engine::Dictionary* ranking)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "PLAYER_POWER_SELFRANK", ranking ? ranking->objectForKey("selfRank") : nullptr);
}
