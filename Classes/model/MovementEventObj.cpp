/*
 * Builds a timed event from a server dictionary joined with its configuration row, and answers
 * which stage is running and which scoring rules apply to it. Stages are records of the same
 * class, so parsing an event parses its stages recursively. The stage number comes from the world
 * time and the stages' own time windows; the rule list then starts from that number. Parsing has
 * to come first, since both queries read the stage list it builds.
 */
#include "model/MovementEventObj.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include <algorithm>
#include <vector>

namespace {

/// The table of the scoring rules shown for a stage.
constexpr const char* kScoringRuleTable = "war_point";

/// The array under the key, or none when the value is not an array.
engine::Array* arrayOrNone(const engine::Dictionary* dict, std::string_view key)
{
    return dict->objectAs<engine::Array>(key);
}

} // namespace

void MovementEventObj::parse(const engine::Dictionary* dict)
{
    using namespace dict_read;
    if (!dict) {
        return;
    }
    RegionalController* texts = RegionalController::shared();

    // Most keys are optional: an absent one leaves the value of an earlier parse in place, so a
    // later dictionary may carry just the changes.
    if (has(dict, "startTime")) {
        startTime = integer(dict, "startTime");
    }
    if (has(dict, "endTime")) {
        endTime = integer(dict, "endTime");
    }
    if (has(dict, "id")) {
        id = text(dict, "id");
    }
    if (has(dict, "exchange")) {
        exchange = text(dict, "exchange");
    }
    if (has(dict, "scorePanel")) {
        typeScore = integer(dict, "scorePanel");
    }
    if (has(dict, "name")) {
        // The same value is kept as a number and used as the text key of the shown name.
        nameKey = integer(dict, "name");
        name = texts->getLangForKey(text(dict, "name"));
    }
    if (has(dict, "loopNum")) {
        loopNum = integer(dict, "loopNum");
    }

    // The columns are looked up by id on every parse, so the id has to be read above; a dictionary
    // without one uses the id already stored.
    const auto column = [this](const char* name) { return RVUsualMeths::getPropValueByPropName(id, name); };
    descKey = column("desc");
    // An event without a configuration row has no description to look up.
    desc = descKey.empty() ? std::string() : texts->getLangForKey(descKey);
    descInfo = column("desc_info");
    sort = engine::String(column("sort")).intValue();
    activityId = column("activityid");
    advertisePic = column("Advertise_pic");
    story = column("story");
    num = column("num");
    events = column("events");
    edge = column("edge");
    stage = column("stage");
    rewardText = column("reward");
    rankText = column("rank");
    rankRewardText = column("rank_reward");

    if (has(dict, "panelType")) {
        typePanel = integer(dict, "panelType");
    }
    if (has(dict, "rank")) {
        rank = integer(dict, "rank");
    }
    if (has(dict, "score")) {
        score = integer(dict, "score");
    }
    if (has(dict, "rewardLst")) {
        setReward(arrayOrNone(dict, "rewardLst"));
    }
    // This "reward" is the server's array of stage rewards, apart from the configuration column of
    // the same name kept in rewardText.
    if (has(dict, "reward")) {
        setRewardOne(arrayOrNone(dict, "reward"));
    }
    if (has(dict, "rewardRank")) {
        rewardRank = text(dict, "rewardRank");
    }
    if (has(dict, "rankLst")) {
        setRankLst(arrayOrNone(dict, "rankLst"));
    }
    if (has(dict, "rankLstData")) {
        setRankLstData(arrayOrNone(dict, "rankLstData"));
    }

    // An absent picture key falls back to the default, whatever an earlier parse set.
    actIcon = has(dict, "actIcon") ? text(dict, "actIcon") : kDefaultIcon;
    actPopImage = has(dict, "actPopImage") ? text(dict, "actPopImage") : kDefaultPicture;
    actBgPic = has(dict, "actBgPic") ? text(dict, "actBgPic") : kDefaultPicture;

    // The list is created even when no stages were sent, so after a parse it is empty rather than
    // null.
    if (!getChildEventList()) {
        setChildEventList(engine::Array::create());
    }
    if (has(dict, "listAct")) {
        engine::Array* children = getChildEventList();
        // The stages are rebuilt from nothing, not merged, so no value of an earlier stage record
        // survives.
        children->removeAllObjects();
        if (const engine::Array* stages = arrayOrNone(dict, "listAct")) {
            for (engine::Ref* element : *stages) {
                MovementEventObj* child = MovementEventObj::create();
                if (!child) {
                    continue;
                }
                child->parse(RVUsualMeths::dynamciCaseDict(element));
                // The child is added even if its parse found nothing to read, which keeps the
                // stage numbers in step with the entries of "listAct".
                children->addObject(child);
            }
        }
    }
    // Covers both an absent reward list and one that was not an array and was stored as null
    // above.
    if (!getReward()) {
        setReward(engine::Array::create());
    }
}

// Returns the first stage whose window holds the world time, both ends included. With stages 100
// to 200 and 200 to 300, time 200 gives 1 and time 250 gives 2. In a gap between stages or after
// the last one, the number of stages is returned, here 2 at time 400. Before the event starts, or
// without stages, the result is 0.
int32_t MovementEventObj::getCurrentLevelMovement() const
{
    const int32_t now = WorldData::shared()->getWorldTime();
    if (now < startTime) {
        return 0;
    }
    const engine::Array* children = getChildEventList();
    if (!children) {
        return 0;
    }
    int32_t number = 0;
    for (engine::Ref* element : *children) {
        ++number;
        const auto* child = dynamic_cast<const MovementEventObj*>(element);
        if (child && child->startTime <= now && child->endTime >= now) {
            return number;
        }
    }
    return static_cast<int32_t>(children->count());
}

std::string MovementEventObj::getEventIdString() const
{
    const int32_t stageNumber = getCurrentLevelMovement();
    // A number above 0 also means that the list exists and isn't empty, so the subtraction below
    // can't wrap around.
    if (stageNumber == 0) {
        return {};
    }
    const engine::Array* children = getChildEventList();
    const size_t index = std::min<size_t>(static_cast<size_t>(stageNumber), children->count()) - 1;
    const auto* child = children->objectAt<MovementEventObj>(index);
    if (!child) {
        return {};
    }
    const engine::Dictionary* rules =
        RegionalController::shared()->DBXMLManager()->getGroupDictByKey(kScoringRuleTable);
    if (!rules) {
        return {};
    }
    std::vector<std::string> ids;
    for (const auto& entry : *rules) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        // A rule is listed when its type equals the stage's score type and its row is marked to be
        // shown.
        if (dict_read::integer(row, "type") == child->typeScore && dict_read::integer(row, "is_show") == 1) {
            ids.push_back(dict_read::text(row, "id"));
        }
    }
    // Rules with an equal "order" may come out in either order, as the sort isn't stable.
    std::sort(ids.begin(), ids.end(), &MovementEventObj::sortEventId);
    std::string result;
    for (const std::string& ruleId : ids) {
        // The separator also follows the last id: rules 12 and 15 give "12|15|".
        result += ruleId + "|";
    }
    return result;
}

// The orders are compared as numbers, so 9 comes before 10, which a text comparison would reverse.
// Both rows are looked up again on every comparison.
bool MovementEventObj::sortEventId(const std::string& a, const std::string& b)
{
    const auto order = [](const std::string& ruleId) {
        return engine::String(RVUsualMeths::getPropValueByPropName(ruleId, "order")).intValue();
    };
    return order(a) < order(b);
}

// Writes numbers as texts too, and leaves out stages, rewards and rankings. The result isn't meant
// for parse: the panel type goes out as "type", not "panelType", and the name is the translated
// text, not its key.
engine::Dictionary* MovementEventObj::toDic() const
{
    engine::Dictionary* dict = engine::Dictionary::create();
    const auto put = [dict](const std::string& value, const char* key) {
        dict->setObject(engine::String::create(value), key);
    };
    put(name, "name");
    put(RV_ITOA(typePanel), "type");
    put(RV_ITOA(startTime), "startTime");
    put(RV_ITOA(endTime), "endTime");
    put(id, "id");
    put(desc, "desc");
    put(descKey, "descDia");
    put(descInfo, "desc_info");
    put(RV_ITOA(sort), "sort");
    put(activityId, "activityid");
    put(advertisePic, "Advertise_pic");
    put(exchange, "exchange");
    put(story, "story");
    put(num, "num");
    return dict;
}
