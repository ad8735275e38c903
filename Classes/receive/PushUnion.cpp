/*
 * Applies or forwards pushes about the player's alliance: the player's record in WorldData is
 * changed first, then notices posted by name tell the rest of the game. Each handler returns at
 * once on a null dictionary. The help handlers share player.alliance.helpCount: PushUnionHelpNew
 * raises it for another member's request, PushUnionHelpUpdate lowers it when such a request is
 * used up. An update to the player's own request goes through helpTip and updateHelpedQueue
 * instead.
 */
#include "receive/PushUnion.h"
#include "Ext/SaturatingMath.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/event/MovementController.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <algorithm>
#include <string>

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::text;

constexpr int32_t kLeaderRank = 5;

/// The queue kinds whose help has a tip of its own.
constexpr int32_t kBuildingQueue = 0;
constexpr int32_t kThirdKindQueue = 6;
constexpr int32_t kResearchQueue = 9;
/// A research queue's key is the research id times this.
constexpr int32_t kResearchKeyFactor = 100;

// The presentation values of the floating hint.
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;

// Posted without a record, so a listener has to read the new count from the player's alliance.
constexpr const char* kHelpCountNotice = "msg_alliance_help_num_change";

int32_t decimal(const std::string& value)
{
    return engine::String(value).intValue();
}

/// The tip a helped request of the player's own shows; empty for a kind without one.
std::string helpTip(const engine::Dictionary* help)
{
    const std::string helper = text(help, "helpName");
    RegionalController* texts = RegionalController::shared();
    // Each kind fills its text differently: helper, level and building name; helper and research
    // name; or the helper alone.
    switch (integer(help, "type")) {
    case kBuildingQueue:
        return texts->getLangForKey3("230209", helper, RV_ITOA_S(integer(help, "level")),
                                     RVUsualMeths::getNameByPropId(text(help, "buildType")));
    case kResearchQueue:
        return texts->getLangForKey2("230207", helper, RVUsualMeths::getNameByPropId(text(help, "itemId")));
    case kThirdKindQueue:
        return texts->getLangForKey1("230208", helper);
    default:
        return {};
    }
}

/// The helped queue takes its new update time, and so does the building or research it works on.
void updateHelpedQueue(const engine::Dictionary* help)
{
    WorldData* world = WorldData::shared();
    const std::string queueId = text(help, "queueId");
    const int32_t updateTime = integer(help, "updateTime");
    // Ascending ids: the first queue of that uuid is the one helped.
    for (auto& [id, queue] : world->queues) {
        if (queue.uuid != queueId) {
            continue;
        }
        // Set before the key is looked at, so the queue takes the time even when its building or
        // research is not found.
        queue.updateTime = updateTime;
        // For a building queue the key is the building's id; for research it is divided first, so
        // 70100 / 100 finds research 701.
        const int32_t key = decimal(queue.key);
        if (queue.type == kBuildingQueue) {
            if (BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(key)) {
                building->updateTime = updateTime;
            }
        } else if (queue.type == kResearchQueue) {
            auto& researches = world->scienceInfo.lines;
            if (const auto found = researches.find(key / kResearchKeyFactor); found != researches.end()) {
                found->second.coolDown = updateTime;
            }
        }
        // Carries the queue's key undivided, for research too. Without a matching queue the loop
        // ends and nothing is posted.
        record_services::post("rv_notify_look_into_time", engine::Integer::create(key));
        return;
    }
}

} // namespace

void PushUnionJoin::handleResponse(engine::Dictionary* alliance)
{
    if (!alliance) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Has to come first: the id, the panel's text and the event below are all read from
    // player.alliance.
    player.alliance.updateUnionInfo(alliance);
    player.setAllianceId(player.alliance.allianceId);
    YesNoPanel::showPanelAllianceConfirm(RegionalController::shared()->getLangForKey1("230027", player.alliance.name),
                                         langText("E100015"));
    if (player.isFirstJoin == 1) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->dealAddGoldFly();
        }
    }
    if (player.isInUnion()) {
        MovementController::getInstance()->fbMovementPostMethod(
            "join_alliance", engine::Array::create({engine::String::create(player.alliance.name)}));
    }
}

void PushUnionLeaderTrans::handleResponse(engine::Dictionary* alliance)
{
    if (!alliance) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Each key is optional, so a push with curMember alone leaves the leader as it was.
    if (has(alliance, "learderName")) {
        player.alliance.leaderName = text(alliance, "learderName");
    }
    if (has(alliance, "learderUid")) {
        player.alliance.leaderUid = text(alliance, "learderUid");
        // A transfer away from the player leaves the player's rank to the next summary.
        if (player.alliance.leaderUid == player.uid) {
            player.alliance.rank = kLeaderRank;
        }
    }
    if (has(alliance, "curMember")) {
        player.alliance.curMember = integer(alliance, "curMember");
    }
}

void PushUnionHelpNew::handleResponse(engine::Dictionary* help)
{
    if (!help) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The player's own request is not counted, as helpCount holds what the player can answer for
    // others. The saturating sum stays at the limit instead of overflowing.
    if (player.isInUnion() && text(help, "senderId") != player.uid) {
        player.alliance.helpCount = saturatingAdd(player.alliance.helpCount, 1);
        record_services::post(kHelpCountNotice);
    }
    // Posted with the record in every case, even when the count did not change.
    record_services::post("msg_alliance_new_help", help);
}

void PushUnionHelpUpdate::handleResponse(engine::Dictionary* help)
{
    if (!help) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // For another member's request, 4 helps of 5 leave the count alone, while 5 of 5 lower it from
    // 3 to 2; a count of 0 stays 0. For the player's own, an empty helpName drops the tip but the
    // queue is still updated.
    if (text(help, "senderId") == player.uid) {
        if (!text(help, "helpName").empty()) {
            if (const std::string tip = helpTip(help); !tip.empty()) {
                RVUsualMeths::flyTip("", "", tip, kHintFirstValue, 0.0F, false, kHintNumber);
            }
        }
        updateHelpedQueue(help);
    } else if (integer(help, "nowCount") >= integer(help, "maxCount")) {
        // Another member's request is used up: one fewer for the player to answer.
        player.alliance.helpCount = std::max(0, saturatingSub(player.alliance.helpCount, 1));
    }
    // Both notices follow the changes above, so listeners find the new count and queue time.
    record_services::post("msg_alliance_help_one_num", help);
    record_services::post(kHelpCountNotice);
}

void PushUnionCnt::handleResponse(engine::Dictionary* count)
{
    // A push without "n" keeps the old count and posts nothing.
    if (!count || !has(count, "n")) {
        return;
    }
    WorldData::shared()->playerInfo.alliance.militaryNum = integer(count, "n");
    record_services::post("msg_change_alliance_military_num");
}

void PushUnionMarchSpd::handleResponse(engine::Dictionary* march)
{
    if (!march) {
        return;
    }
    // Nothing is stored here; listeners get the whole record.
    record_services::post("msg_change_alliance_team_arrive_time", march);
}
