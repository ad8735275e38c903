/*
 * Keeps the kingdom and alliance records in step with the server's history. Pushed lines are
 * appended at the end, requested pages are inserted at the front, and both ways trim the oldest
 * records while counting them. Records held plus records dropped give the start of the next
 * request, so a list and its counter must be changed together. Changes are announced through one
 * notice and the HUD's ticker. The singleton can be purged and made again, after which the pages
 * start from the newest line.
 */
#include "controller/chat/TalkingController.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/online/LuaManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "MessageTable.h"

#include <algorithm>
#include <climits>

namespace {

// Holds the reference that purgeTalkingData releases; null before first use and after a purge.
TalkingController* g_instance = nullptr;

constexpr const char* kUpdated = "msg_talk_update";
/// The fly-up tip's display arguments.
constexpr float kTipTime = 7.0F;
constexpr float kTipDelay = 0.0F;
constexpr int kTipType = INT_MAX;

void post()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kUpdated);
}

/// The HUD's chat ticker shows the latest line of the channel.
void showLatestOnHud(int channel)
{
    if (WorldData::shared()->isMainUiCreated) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->updatePlayerChatData(channel);
        }
    }
}

/// Lets the oldest records go past what a channel keeps, counting them.
void keepNewest(ChatRecords& records, int32_t& dropped)
{
    dropped += static_cast<int32_t>(dropOldestLines(records));
}

} // namespace

TalkingController::TalkingController()
    : lineStoreA(engine::Dictionary::create()), lineStoreB(engine::Dictionary::create()),
      lineStoreC(engine::Dictionary::create())
{
}

// Callers should not keep the pointer across a purge, since the next call returns a different
// object.
TalkingController* TalkingController::getInstance()
{
    if (!g_instance) {
        g_instance = new TalkingController();
    }
    return g_instance;
}

void TalkingController::purgeTalkingData()
{
    if (!g_instance) {
        return;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(g_instance,
                                                                                       "ALLIANCE_APPLY_JOIN");
    // A translation reply still on its way finds no record to write into.
    g_instance->transQueue.clear();
    g_instance->transCurrent.reset();
    // The pointer is cleared before the release, so a getInstance call made during destruction
    // cannot get the object being destroyed. The object outlives this line if someone else still
    // holds a reference, which is why its queue is emptied first.
    std::exchange(g_instance, nullptr)->release();
}

bool TalkingController::sendCountryTalking(const std::string& text, int type, int subtype, const std::string& sendTime)
{
    // The stripped copy serves only the test; the text is sent with its spaces. Only the space
    // character is removed, so a lone tab or line break counts as content.
    std::string bare = text;
    std::erase(bare, ' ');
    if (bare.empty()) {
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            scene && scene->getPositionY() != 0) {
            scene->setPositionY(0);
        }
        RegionalController* texts = RegionalController::shared();
        RVUsualMeths::flyTip("icon_talk.png", texts->getLangForKey("100111"), texts->getLangForKey("100107"), kTipTime,
                             kTipDelay, false, kTipType);
        return false;
    }
    DceChat request;
    request.set_content(text);
    request.set_type(type);
    request.set_subtype(subtype);
    // An empty time is sent as 0 and is not replaced by the current time.
    request.set_sendtime(sendTime.empty() ? 0 : static_cast<int32_t>(engine::String::toLong(sendTime)));
    request.set_language(RVUsualMeths::getLanguageFlag(RegionalController::shared()->getLanguageFileName()));
    NetManager::getInstance()->SendMessage(kMessageId<DceChat>, request, true);
    return true;
}

// A blocked sender's line leaves no record and no notice. A line of any other type than the two
// channels is not stored, but the notice is still posted.
void TalkingController::receiveTalking(engine::Dictionary* line)
{
    auto record = std::make_shared<ChatDataInfo>(line);
    if (WorldData::shared()->chatBlockList.isThereupon(record->senderUid)) {
        return;
    }
    // Fault mended: the records only grew, holding every line of a long session.
    if (record->type == kKingdom) {
        kingdomRecords.push_back(record);
        keepNewest(kingdomRecords, kingdomDropped);
        if (record->post == ChatDataInfo::kPostNotice && line) {
            LuaManager::getInstance()->addChatNotice(line);
        }
    } else if (record->type == kAlliance) {
        allianceRecords.push_back(record);
        keepNewest(allianceRecords, allianceDropped);
    }
    post();
    // During a battle only the ticker update is skipped; the record is already stored and the
    // notice posted.
    if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kBattle) {
        showLatestOnHud(record->type);
    }
}

// Keeping the records oldest first needs pages that run from newest to oldest, older than all that
// is held. A page of fewer than 20 lines marks the end of the channel's history.
void TalkingController::storePage(const engine::Array* lines, ChatRecords& records, int32_t& dropped, bool& hasMore,
                                  int channel)
{
    if (lines->count() < static_cast<size_t>(kPageLines)) {
        hasMore = false;
    }
    // Each line goes to the front: the page ends up reversed, its last line first.
    for (size_t i = 0; i < lines->count(); ++i) {
        records.insert(records.begin(), std::make_shared<ChatDataInfo>(lines->objectAt<engine::Dictionary>(i)));
    }
    // With 290 records held, a page of 20 makes 310: the ten oldest go, dropped rises by 10, and
    // the next request starts at 300 + 10 = 310.
    keepNewest(records, dropped);
    if (WorldData::shared()->isMainUiCreated) {
        showLatestOnHud(channel);
        post();
    }
}

// Only the first line's type is read, and it decides for the whole page. If it names neither
// channel, the channel of the last request is used.
void TalkingController::retRequestTalking(const engine::Dictionary* reply)
{
    const engine::Array* lines = reply ? reply->objectAs<engine::Array>("msg") : nullptr;
    if (!lines || lines->count() == 0) {
        return;
    }
    // Fault mended: a page was filed under the channel asked for last, and the login asks for both at once, so the
    // alliance page landed in the kingdom's list. A page goes by the channel of its lines.
    int channel = historyType;
    if (const int lineChannel = dict_read::integer(lines->objectAt<engine::Dictionary>(0), "type");
        lineChannel == kKingdom || lineChannel == kAlliance) {
        channel = lineChannel;
    }
    if (channel == kKingdom) {
        kingdomHistoryFirst = false;
        storePage(lines, kingdomRecords, kingdomDropped, kingdomHasMore, kKingdom);
    } else if (channel == kAlliance) {
        storePage(lines, allianceRecords, allianceDropped, allianceHasMore, kAlliance);
    }
}

// An unknown channel is refused just like an exhausted one, with nothing sent and historyType
// unchanged.
bool TalkingController::sendRequestTalking(int channel)
{
    const ChatRecords* records = nullptr;
    int32_t dropped = 0;
    if (channel == kKingdom && kingdomHasMore) {
        records = &kingdomRecords;
        dropped = kingdomDropped;
    } else if (channel == kAlliance && allianceHasMore) {
        records = &allianceRecords;
        dropped = allianceDropped;
    } else {
        return false;
    }
    historyType = channel;
    // The server counts from its newest line, so the lines let go still count as had.
    const int32_t held = static_cast<int32_t>(records->size()) + dropped;
    DceChatRecord request;
    // Both ends are inclusive: with 40 lines had, the request covers 40 to 59. The start moves on
    // only when lines are stored, so a second call before the reply asks for the same range.
    request.set_type(channel);
    request.set_startindex(held);
    request.set_endindex(held + kPageLines - 1);
    NetManager::getInstance()->SendMessage(kMessageId<DceChatRecord>, request, true);
    return true;
}

// Lists, counters and has-more flags are reset together, so that the next request of either
// channel covers 0 to 19. A counter left over would make it skip the newest lines. lineStoreB
// keeps its entries, and records queued for translation survive because they are shared.
void TalkingController::resetLoginState()
{
    allianceRecords.clear();
    allianceDropped = 0;
    kingdomDropped = 0;
    kingdomHistoryFirst = true;
    kingdomHasMore = true;
    allianceHasMore = true;
    otherRecords.clear();
    kingdomRecords.clear();
    lineStoreA->removeAllObjects();
    lineStoreC->removeAllObjects();
}
