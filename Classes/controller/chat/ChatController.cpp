/*
 * Sends the player's chat lines and alliance comments, and files the lines that come back. A
 * received line goes to the country list, the alliance list or its alliance's board. There it
 * replaces a pending copy or is appended, gets its time stamp decided and its content turned into
 * label markup, and the list is trimmed before "newChatPush" is posted. Boards live in a map,
 * while a separate queue of ids marks those that pushes alone created; the two must change
 * together, as must a channel's list and its dropped counters.
 */
#include "controller/chat/ChatController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatPointLink.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "MessageTable.h"

#include <algorithm>

namespace {

/// The alliance operations of the comment boards.
constexpr int kPostComment = 65;
constexpr int kGetComments = 66;
/// A line shows a time stamp when it comes this long after the line before it, or after the last stamped line.
constexpr int32_t kGapAfterPrevious = 600;
constexpr int32_t kGapAfterStamp = 900;

int languageNumber()
{
    return RVUsualMeths::getLanguageFlag(RegionalController::shared()->getLanguageFileName());
}

int32_t allianceNumber(const std::string& allianceId)
{
    return static_cast<int32_t>(engine::String::toLong(allianceId));
}

void send(int id, const google::protobuf::Message& message)
{
    NetManager::getInstance()->SendMessage(id, message, true);
}

} // namespace

// A line with no link, or one linked to index 0, returns at once and leaves the open windows as
// they are.
void ChatStructure::gotoPosInWorld() const
{
    if (positionIndex <= 0) {
        return;
    }
    const engine::Vec2 point = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(positionIndex));
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (scenes->getCurrentSceneId() == scene_id::kWorld) {
        constexpr float kScale = 1.0F;
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->gotoTilePtInPlat(point, false, kScale, false);
        }
        scenes->setPopupSmallWindow(point, true);
        scenes->showPopupSmallWindow();
    } else {
        // Outside the world scene the point is only set here, before the scene change is asked
        // for; the small window is not shown from this branch.
        scenes->setPopupSmallWindow(point, true);
        scenes->gotoSceneById(scene_id::kWorld, false, true, positionIndex);
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// The one instance lives until the program ends, so an account change does not empty it;
// purgeAccountData has to.
ChatController* ChatController::getInstance()
{
    static ChatController instance;
    return &instance;
}

// The random id must be the one in the window's pending copy: receiveChat has nothing else to pair
// the returned line with.
void ChatController::sendChat(const std::string& text, int randomId, int channel)
{
    DceChat request;
    request.set_content(text);
    request.set_type(channel);
    request.set_subtype(channel);
    request.set_randomid(randomId);
    request.set_sendtime(WorldData::shared()->getsTimeStamp());
    request.set_language(languageNumber());
    send(kMessageId<DceChat>, request);
}

void ChatController::sendCountryChat(const std::string& text, int randomId)
{
    sendChat(text, randomId, kCountry);
}

void ChatController::sendUnionChat(const std::string& text, int randomId)
{
    sendChat(text, randomId, kAlliance);
}

// A comment travels as an alliance operation, not as a DceChat, and carries neither a random id
// nor a send time.
void ChatController::sendCommentChat(const std::string& text, int /*number*/, const std::string& allianceId)
{
    DceAllianceOpt request;
    request.set_type(kPostComment);
    request.set_allianceid(allianceNumber(allianceId));
    request.set_strcontents(text);
    request.set_fromlang(languageNumber());
    send(kMessageId<DceAllianceOpt>, request);
}

void ChatController::sendGetCommentlist(const std::string& allianceId)
{
    DceAllianceOpt request;
    request.set_type(kGetComments);
    request.set_allianceid(allianceNumber(allianceId));
    send(kMessageId<DceAllianceOpt>, request);
}

// An unknown type leaves the list null: the line is not stored, yet "newChatPush" still goes out
// with kNotMerged.
void ChatController::receiveChat(ExChatInfo line)
{
    ChatLines* list = nullptr;
    switch (line.type()) {
    case kCountry:
        list = &countryLines;
        break;
    case kAlliance:
        list = &allianceLines;
        break;
    case kComment:
        list = &pushedCommentBoard(std::to_string(line.alliancedata().id()));
        break;
    default:
        break;
    }
    receiveChat(list, std::move(line));
}

void ChatController::receiveChat(ChatLines* list, ExChatInfo line)
{
    int merged = kNotMerged;
    if (list) {
        ChatStructure* stored = nullptr;
        // The pending copy nearest the end wins: a window may have sent the same random id twice.
        for (size_t i = list->size(); i-- > 0;) {
            ChatStructure* pending = list->at(i);
            // A copy without a user counts as pending. The received line replaces its whole
            // chatInfo, so once that brings a user the copy is not matched again.
            if (!pending->chatInfo.has_user() && pending->chatInfo.randomid() == line.randomid()) {
                pending->chatInfo = line;
                stored = pending;
                merged = static_cast<int>(i);
                break;
            }
        }
        if (!stored) {
            // Only a line that matched no pending copy is checked against the block list. A
            // blocked sender's line ends here, without a notice to the windows.
            if (WorldData::shared()->chatBlockList.isThereupon(line.user().userid())) {
                return;
            }
            engine::RefPtr<ChatStructure> created = ChatStructure::create();
            created->release(); // the holder keeps the one reference
            created->chatInfo = line;
            list->push_back(created);
            stored = created;
        }
        const size_t n = list->size();
        if (n < 2) {
            stored->showTime = true;
        } else {
            // Both limits must be exceeded. After a stamped line at 1000 and a plain one at 1500,
            // a line at 1901 is stamped: it is 401 after its neighbour but 901 after the stamp.
            // One at 1900 is not. The subtraction is done in 64 bits so that extreme times cannot
            // overflow.
            const int32_t sent = stored->chatInfo.sendtime();
            if (int64_t{sent} - list->at(n - 2)->chatInfo.sendtime() > kGapAfterPrevious ||
                int64_t{sent} - std::max(getLastShowTime(*list), droppedStamp(*list)) > kGapAfterStamp) {
                stored->showTime = true;
            }
        }
        // Must come before getPointID, which overwrites the content with escaped text and link
        // markup.
        stored->plainText = stored->chatInfo.content();
        getPointID(stored);
        // Fault mended: the channels only grew, holding every line of a long session.
        keepNewestLines(*list);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "newChatPush", engine::Integer::create(merged));
}

// Takes the maximum rather than the last stamped line, so the answer does not depend on send times
// rising along the list.
int32_t ChatController::getLastShowTime(const ChatLines& list)
{
    int32_t latest = 0;
    bool any = false;
    for (const auto& line : list) {
        if (line->showTime) {
            latest = any ? std::max(latest, line->chatInfo.sendtime()) : line->chatInfo.sendtime();
            any = true;
        }
    }
    return latest;
}

// Expects raw content and must run once per received content: a second pass would escape every "["
// again.
void ChatController::getPointID(ChatStructure* line)
{
    if (!line) {
        return;
    }
    // Fault mended: a player's words went to the rich label as they were, so a typed tag was taken as markup.
    const std::optional<ChatPointLink> link = findChatPointLink(line->chatInfo.content());
    if (!link) {
        line->chatInfo.set_content(escapeChatMarkup(line->chatInfo.content()));
        return;
    }
    line->positionIndex = link->pointId;
    line->chatInfo.set_content(link->text);
}

// The key has to be the plain decimal id that std::to_string gives, or pushed comments land on
// another board. The reference holds until the board is erased.
ChatLines& ChatController::getAllianCommentByID(const std::string& allianceId)
{
    // Asked for, the board is shown or about to be: it stays until its window cleans it.
    std::erase(m_unaskedBoards, allianceId);
    return commentLists[allianceId];
}

// Ends every reference to the board. A comment pushed later makes a new board, again marked as
// unasked.
void ChatController::cleanAllianCommentByID(const std::string& allianceId)
{
    std::erase(m_unaskedBoards, allianceId);
    commentLists.erase(allianceId);
}

// Looks up with find, since indexing the map would create the very board whose absence is being
// asked about.
ChatLines* ChatController::shownCommentBoard(const std::string& allianceId)
{
    const auto found = commentLists.find(allianceId);
    if (found == commentLists.end() || std::ranges::find(m_unaskedBoards, allianceId) != m_unaskedBoards.end()) {
        return nullptr;
    }
    return &found->second;
}

// Compares addresses, not contents, because the caller has only the list and not its alliance id.
bool ChatController::isUnaskedBoard(const ChatLines& list) const
{
    return std::ranges::any_of(m_unaskedBoards, [this, &list](const std::string& allianceId) {
        const auto found = commentLists.find(allianceId);
        return found != commentLists.end() && &found->second == &list;
    });
}

ChatLines& ChatController::pushedCommentBoard(const std::string& allianceId)
{
    // Fault mended: every alliance that commented left a board behind that nothing removed.
    if (const auto found = commentLists.find(allianceId); found != commentLists.end()) {
        return found->second;
    }
    // Age counts from creation, and a further comment does not renew it. With boards 1, 2, 3 and 4
    // waiting, a first comment for alliance 5 erases board 1. Erasing one map entry leaves
    // references to the others valid.
    m_unaskedBoards.push_back(allianceId);
    while (m_unaskedBoards.size() > kKeptUnaskedBoards) {
        commentLists.erase(m_unaskedBoards.front());
        m_unaskedBoards.pop_front();
    }
    return commentLists[allianceId];
}

void ChatController::keepNewestLines(ChatLines& list)
{
    // The channel is recognised by the list's address, so a copy of countryLines would be taken
    // for a board.
    uint64_t* dropped = &list == &countryLines    ? &m_countryDropped
                        : &list == &allianceLines ? &m_allianceDropped
                                                  : nullptr;
    int32_t* stamp = &list == &countryLines    ? &m_countryDroppedStamp
                     : &list == &allianceLines ? &m_allianceDroppedStamp
                                               : nullptr;
    if (!dropped || !stamp) {
        // Fault mended: a board that no window shows grew by a line a push while its alliance kept commenting.
        if (isUnaskedBoard(list)) {
            dropOldestLines(list);
        }
        return;
    }
    // Must run before the drop, while the outgoing lines can still be read. Adding to the index
    // avoids an unsigned underflow on short lists: with 302 lines it visits 0 and 1, with 300 or
    // fewer none.
    for (size_t i = 0; i + kKeptLines < list.size(); ++i) {
        if (list[i]->showTime) {
            *stamp = std::max(*stamp, list[i]->chatInfo.sendtime());
        }
    }
    *dropped += dropOldestLines(list);
}

// Lets receiveChat measure from a stamp whose line is already gone; without it, trimming could
// bring the next stamp early.
int32_t ChatController::droppedStamp(const ChatLines& list) const
{
    return &list == &countryLines ? m_countryDroppedStamp : &list == &allianceLines ? m_allianceDroppedStamp : 0;
}

uint64_t ChatController::droppedLines(const ChatLines& list) const
{
    return &list == &countryLines ? m_countryDropped : &list == &allianceLines ? m_allianceDropped : 0;
}

void ChatController::purgeAccountData()
{
    // Fault mended: the lines and boards of one account were shown to the next one that signed in.
    countryLines.clear();
    allianceLines.clear();
    commentLists.clear();
    // Goes with the boards: a leftover id would take up one of the few places and could later
    // evict a new board of the same alliance.
    m_unaskedBoards.clear();
    m_countryDropped = 0;
    m_allianceDropped = 0;
    // A stamp kept from the old account would still count in the spacing of the next one's stamps.
    m_countryDroppedStamp = 0;
    m_allianceDroppedStamp = 0;
    banNotice.clear();
    lastSendTime = 0;
    chatInterval = 0;
}
