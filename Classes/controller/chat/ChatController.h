#pragma once
// The kingdom and alliance chat channels and the alliance comment boards: the lines the server pushes or returns,
// merged with the pending copies of the player's own lines, their time stamps and their position links.

#include "engine/base/Ref.h"

#include "DsePushChat.pb.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

/// One chat line.
class ChatStructure : public engine::Ref {
public:
    /// A new line with one reference for the caller; it is not autoreleased.
    static ChatStructure* create() { return new ChatStructure(); }

    /// Jumps the world map to the position written in the line, and closes every window.
    void gotoPosInWorld() const;
    /// Kept for the rows that call it; a line holds no translation of its own.
    void setTransStr(engine::Ref* /*object*/) {}

    ExChatInfo chatInfo;
    /// The line's content as received, without the link markup.
    std::string plainText;
    /// The view shows a time stamp above this line.
    bool showTime = false;
    /// The world position index written in the line; 0 for none.
    int32_t positionIndex = 0;
};

/// The lines of one channel or comment board, oldest first.
using ChatLines = std::vector<engine::RefPtr<ChatStructure>>;

class ChatController {
public:
    virtual ~ChatController() = default;
    /// The channels (`type` of a line).
    static constexpr int kCountry = 0;
    static constexpr int kAlliance = 2;
    static constexpr int kComment = 3;
    /// Seconds a window waits between two lines of the player.
    static constexpr int kSendGap = 15;
    /// The index "newChatPush" carries for a line that was not merged into a pending one.
    static constexpr int kNotMerged = -1;
    /// Lines a channel keeps, as far back as a player scrolls; older ones are dropped as new ones come.
    static constexpr size_t kKeptLines = 300;
    /// Boards that comments pushed for alliances whose board no window shows are kept on, the newest first.
    static constexpr size_t kKeptUnaskedBoards = 4;

    static ChatController* getInstance();

    // Sends one line of a channel; the window has appended the pending copy with the same random id.
    void sendCountryChat(const std::string& text, int randomId);
    void sendUnionChat(const std::string& text, int randomId);
    /// Posts a comment on an alliance's board; the number is not used.
    void sendCommentChat(const std::string& text, int number, const std::string& allianceId);
    void sendGetCommentlist(const std::string& allianceId);

    /// Files a received line into the list of its channel.
    void receiveChat(ExChatInfo line);
    /// Files a received line into that list (none: nothing is stored) and posts "newChatPush".
    void receiveChat(ChatLines* list, ExChatInfo line);
    /// The latest send time among the time-stamped lines of the list; 0 when none is.
    static int32_t getLastShowTime(const ChatLines& list);
    /// Links the first world position written in the line.
    static void getPointID(ChatStructure* line);

    /// The comment board of an alliance, made empty when missing, for the window that shows it: it stays, whole,
    /// until that window cleans it.
    ChatLines& getAllianCommentByID(const std::string& allianceId);
    void cleanAllianCommentByID(const std::string& allianceId);
    /// The board of an alliance that a window shows; null while none does.
    ChatLines* shownCommentBoard(const std::string& allianceId);

    /// Drops the oldest lines past `kKeptLines` of a channel's list or of a board that no window shows; a shown board
    /// is left whole.
    void keepNewestLines(ChatLines& list);
    /// How many of the oldest lines of a channel's list have been dropped; 0 for any other list.
    uint64_t droppedLines(const ChatLines& list) const;

    void setChatInterval(int32_t interval) { chatInterval = interval; }
    void setBanChatReason(const std::string& reason) { banNotice = reason; }
    /// Drops every line, board and setting of the account that leaves.
    void purgeAccountData();

    int32_t chatInterval = 0;
    /// World time of the player's last line, written by the windows that send.
    int32_t lastSendTime = 0;
    ChatLines countryLines;
    ChatLines allianceLines;
    /// Not empty while the player is banned from chat: the reason, shown in place of the input box.
    std::string banNotice;
    /// By the alliance id in decimal.
    std::map<std::string, ChatLines> commentLists;

private:
    ChatController() = default;
    void sendChat(const std::string& text, int randomId, int channel);
    int32_t droppedStamp(const ChatLines& list) const;
    /// The board of a pushed comment: an unasked one is kept only among the newest few of its kind.
    ChatLines& pushedCommentBoard(const std::string& allianceId);
    bool isUnaskedBoard(const ChatLines& list) const;

    uint64_t m_countryDropped = 0;
    uint64_t m_allianceDropped = 0;
    /// The latest time heading among the lines each channel let go, which still spaces the headings that follow.
    int32_t m_countryDroppedStamp = 0;
    int32_t m_allianceDroppedStamp = 0;
    /// The boards that only pushed comments made, oldest first; nothing shows them, so the oldest go, and each keeps
    /// only its newest lines. Every other board is shown by the window that asked for it.
    std::deque<std::string> m_unaskedBoards;
};

/// Drops the oldest entries of a list, oldest first, past what a channel keeps; answers how many went.
template <class List>
size_t dropOldestLines(List& list)
{
    if (list.size() <= ChatController::kKeptLines) {
        return 0;
    }
    const size_t excess = list.size() - ChatController::kKeptLines;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(excess));
    return excess;
}
