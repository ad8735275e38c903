/*
 * Makes up event data as nested dictionaries and arrays of strings, the shape the client's event
 * parsing reads. Small builders make rewards, rankings, tiers and bands; event and ranked assemble
 * them into whole events. The list fillers and rankedEvent go through the movement controller and
 * so change its shared list, while comingEvent and packageEvent parse a lone record and hand it
 * back without touching the controller. Times are counted from the world time at the call.
 */
#include "host/gallery/MovementSamples.h"

#include "controller/event/MovementController.h"
#include "controller/regional/RegionalController.h"
#include "model/MovementEventObj.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>

namespace host::movement_samples {
namespace {

constexpr int kHour = 3600;
constexpr int kStageLength = 24 * kHour;
constexpr const char* kNames[] = {"Brannoc", "Wrenna", "Tolliver", "Maelis", "Osric", "Ysolde", "Harwick", "Aldric"};
constexpr const char* kTags[] = {"OAK", "FEN", "", "EC"};

// Numbers are stored as text too, so callers convert them with to_string first.
void put(engine::Dictionary* dict, const char* key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

// An item reward nests its id and amount in a dictionary under "value", whereas resource puts the
// bare amount there. The amount goes in under both "num" and "count".
engine::Dictionary* item(int id, int num)
{
    auto* reward = engine::Dictionary::create();
    put(reward, "type", "7");
    auto* value = engine::Dictionary::create();
    put(value, "itemId", std::to_string(id));
    put(value, "num", std::to_string(num));
    put(value, "count", std::to_string(num));
    reward->setObject(value, "value");
    return reward;
}

engine::Dictionary* resource(int type, int amount)
{
    auto* reward = engine::Dictionary::create();
    put(reward, "type", std::to_string(type));
    put(reward, "value", std::to_string(amount));
    return reward;
}

// Scores fall by 37 a rank, from 89963 at rank 1 to 53000 at rank 1000, so the rows are already in
// order. The player's row appears only when ownRank is at most the number of players. The other
// names and tags repeat in cycles of eight and four.
engine::Array* ranking(int players, int ownRank)
{
    auto* rows = engine::Array::create();
    for (int rank = 1; rank <= players; ++rank) {
        auto* row = engine::Dictionary::create();
        put(row, "rank", std::to_string(rank));
        put(row, "score", std::to_string(90000 - rank * 37));
        const bool own = rank == ownRank;
        put(row, "name", own ? WorldData::shared()->playerInfo.nickName : kNames[rank % std::size(kNames)]);
        put(row, "abbr", own ? "" : kTags[rank % std::size(kTags)]);
        rows->addObject(row);
    }
    return rows;
}

engine::Array* tiers()
{
    auto* list = engine::Array::create();
    const std::pair<int, engine::Dictionary*> entries[] = {
        {500, item(200001, 3)}, {2000, resource(5, 200)}, {8000, resource(1, 50000)}};
    for (const auto& [score, reward] : entries) {
        auto* tier = engine::Dictionary::create();
        put(tier, "score", std::to_string(score));
        tier->setObject(engine::Array::create({reward}), "reward");
        list->addObject(tier);
    }
    return list;
}

// Three bands, best first, to go with the three numbers in a stage's "rewardRank".
engine::Array* bands()
{
    auto* list = engine::Array::create();
    for (int count : {4, 3, 2}) {
        auto* band = engine::Dictionary::create();
        band->setObject(rewards(count), "reward");
        list->addObject(band);
    }
    return list;
}

engine::Dictionary* event(int id, const char* nameKey, int panel, int start, int end, const char* picture)
{
    auto* dict = engine::Dictionary::create();
    put(dict, "id", std::to_string(id));
    put(dict, "name", nameKey);
    put(dict, "panelType", std::to_string(panel));
    put(dict, "scorePanel", std::to_string(panel));
    put(dict, "startTime", std::to_string(start));
    put(dict, "endTime", std::to_string(end));
    put(dict, "actIcon", "huodong_icon_jianzao");
    put(dict, "actBgPic", picture);
    return dict;
}

/// A ranked event of three stages that began `elapsed` seconds ago.
engine::Dictionary* ranked(int id, int elapsed, int players)
{
    const int now = WorldData::shared()->getWorldTime();
    const int start = now - elapsed;
    engine::Dictionary* dict = event(id, "700001", 1, start, start + 3 * kStageLength, "huodong_bg_01");
    put(dict, "score", "2650");
    put(dict, "rank", "7");
    auto* stages = engine::Array::create();
    const char* stageNames[] = {"700011", "700012", "700013"};
    const char* icons[] = {"huodong_icon_jianzao", "huodong_icon_xunlian", "huodong_icon_caiji"};
    for (int i = 0; i < 3; ++i) {
        // Stages follow one another a day apiece. With 30 hours elapsed, the first ended 6 hours
        // ago, the second has 18 hours left and the third begins when it ends.
        const int stageStart = start + i * kStageLength;
        // Stage ids come from the event's: 700001 gives 7000011 to 7000013, so events with
        // different ids never share a stage id.
        engine::Dictionary* stage =
            event(id * 10 + i + 1, stageNames[i], 1, stageStart, stageStart + kStageLength, "huodong_bg_01");
        put(stage, "actIcon", icons[i]);
        stage->setObject(tiers(), "reward");
        stage->setObject(bands(), "rewardLst");
        put(stage, "rewardRank", "1|3|10|");
        // Only a stage that has begun gets a score, a rank and a ranking; one still to come has
        // just its rewards.
        if (stageStart <= now) {
            put(stage, "score", i == 0 ? "1320" : "2650");
            put(stage, "rank", i == 0 ? "4" : "7");
            stage->setObject(ranking(players, i == 0 ? 4 : 7), "rankLst");
        }
        stages->addObject(stage);
    }
    dict->setObject(stages, "listAct");
    return dict;
}

} // namespace

// The first entry is a resource and the rest are items in falling amounts: a count of 4 gives 500
// of resource 5, then 5, 4 and 3 of the first three items. Amounts stay above zero for counts up
// to 6, and a count of 0 gives an empty list.
engine::Array* rewards(int count)
{
    auto* list = engine::Array::create();
    const int items[] = {200001, 200002, 200005, 200021};
    for (int i = 0; i < count; ++i) {
        list->addObject(i == 0 ? resource(5, 500) : item(items[(i - 1) % 4], 6 - i));
    }
    return list;
}

MovementEventObj* rankedEvent(int players)
{
    MovementController* controller = MovementController::getInstance();
    controller->paraseMovementEventObj(engine::Array::create({ranked(700001, 30 * kHour, players)}));
    // Reading index 0 relies on the parse having left this event at the front of the controller's
    // list.
    return controller->getMovementArray()->objectAt<MovementEventObj>(0);
}

void fillEventList()
{
    const int now = WorldData::shared()->getWorldTime();
    auto* list = engine::Array::create();
    list->addObject(ranked(700001, 30 * kHour, 12));
    // Starts in 26 hours, 2 minutes and 5 seconds, so a countdown has hours, minutes and seconds
    // to show.
    list->addObject(event(700002, "700002", 1, now + 26 * kHour + 125, now + 4 * kStageLength, "huodong_bg_02"));
    list->addObject(event(600001, "600001", 5, now - kStageLength, now + 7 * kStageLength, "huodong_bg_03"));
    list->addObject(event(600002, "600002", 1, now - 9 * kStageLength, now - 2 * kStageLength, "huodong_bg_02"));
    MovementController::getInstance()->paraseMovementEventObj(list);
}

MovementEventObj* comingEvent()
{
    const int now = WorldData::shared()->getWorldTime();
    engine::Dictionary* dict = event(700002, "700002", 1, now + 90, now + 3 * kStageLength, "huodong_bg_02");
    dict->setObject(bands(), "rewardLst");
    auto* record = MovementEventObj::create();
    record->parse(dict);
    // Set after the parse, so that nothing parse does to the description can replace this text.
    record->desc = RegionalController::shared()->getLangForKey("600101");
    return record;
}

MovementEventObj* packageEvent()
{
    const int now = WorldData::shared()->getWorldTime();
    auto* record = MovementEventObj::create();
    record->parse(event(600003, "600003", 6, now - kStageLength, now + 5 * kStageLength, "huodong_bg_03"));
    record->desc = RegionalController::shared()->getLangForKey("600103");
    record->story = "600101";
    record->exchange = "1";
    return record;
}

void fillLongEventList(int count)
{
    auto* list = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        // Each event began an hour before the previous one, so the countdowns differ. An event
        // lasts 72 hours, so all of them are still running for counts up to 66. With three players
        // in a ranking, the player's ranks of 4 and 7 fall outside it and no row is the player's.
        list->addObject(ranked(710001 + i, (6 + i) * kHour, 3));
    }
    MovementController::getInstance()->paraseMovementEventObj(list);
}

} // namespace host::movement_samples
