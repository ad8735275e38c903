// The chat page with a kingdom channel of every kind of line (other players, the player's own, a pending copy, a
// notice, shared reports, a position link, a long message and time headings), the alliance tab of a player with no
// alliance, the page of a player banned from chat and the page during the send cool-down; the sender menus; and the
// country banner choice; and an alliance's comment board.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ChatDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/chat/AllianceCommentWindow.h"
#include "view/popup/chat/ChangeFlagWindow.h"
#include "view/popup/chat/ChatFuncNewWindow.h"
#include "view/popup/chat/ChatWindow.h"

#include "engine/scene/Director.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include <memory>
#include <string>

namespace host {
namespace {

// Shows the chat windows on made-up lines, which are turned into the server's message type and
// mostly filed by the chat controller as if they had just arrived. kingdomChat() resets the
// controller and fills the kingdom lines, chatPage() runs such a preparation right before creating
// the page, and closeChat() empties the controller again. The ban notice and the last send time
// live in that shared controller, so an entry must set them after kingdomChat(), which clears
// both. The comment board also places its alliance in the sandbox world, if there is a server, and
// removes it on closing.
struct Sample {
    // Decides the way a sample takes through addLine(): with a uid it is received like a server
    // line, without one it becomes a pending line.
    std::string uid;
    std::string name;
    int pic = 0;
    // With 0 the line carries no alliance data at all, and the tag is not used.
    int alliance = 0;
    std::string tag;
    std::string vip;
    int subtype = 0;
    int ago = 0;
    std::string text;
};

// Builds the message once and then files it in one of two ways. A line with a sender goes through
// receiveChat(), as a real one would; a line without a sender is put into the list directly, with
// no user data.
void addLine(ChatLines& lines, const Sample& sample)
{
    ExChatInfo info;
    info.set_type(ChatController::kCountry);
    info.set_subtype(sample.subtype);
    info.set_content(sample.text);
    const int32_t now = WorldData::shared()->getsTimeStamp();
    info.set_sendtime(now - sample.ago);
    // Derived from the length of the list at the time of the call, so the first line put into an
    // empty list gets 1.
    info.set_randomid(static_cast<int32_t>(lines.size()) + 1);
    if (!sample.uid.empty()) {
        ExLiteUser& user = *info.mutable_user();
        user.set_userid(sample.uid);
        user.set_nickname(sample.name);
        user.set_pic(sample.pic);
        user.set_vip(sample.vip);
        user.set_allianceid(sample.alliance);
        // Alliance data is attached only for a member, so that a sender without an alliance has no
        // such part in the message, rather than an empty one.
        if (sample.alliance != 0) {
            info.mutable_alliancedata()->set_id(sample.alliance);
            info.mutable_alliancedata()->set_abbrname(sample.tag);
        }
        ChatController::getInstance()->receiveChat(&lines, info);
        return;
    }
    // The player's own line that the server has not confirmed yet.
    engine::RefPtr<ChatStructure> pending = ChatStructure::create();
    // Gives back the reference that came with create(), since the RefPtr holds one of its own.
    // From here on the pointer and then the list keep the line alive; without this it would
    // outlive them.
    pending->release();
    pending->chatInfo = info;
    lines.push_back(pending);
}

// Brings the kingdom channel to a known state. It clears whatever an earlier entry left, makes
// sure the player has a name and then files the samples in order, from the oldest to the newest.
void kingdomChat()
{
    ChatController* chat = ChatController::getInstance();
    chat->countryLines.clear();
    // Cleared here so that a ban or a cool-down from another entry does not show; the entries that
    // want one set it after this function returns.
    chat->banNotice.clear();
    chat->lastSendTime = 0;
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // A name that is already there is kept. The samples of the player's own lines read the name
    // below, so it has to be filled in first.
    if (player.nickName.empty()) {
        player.nickName = "Aldwin";
    }
    // The player's own lines carry the real uid, which marks them as the player's. It must not be
    // empty, or addLine() would treat them as pending.
    const std::string me = player.uid;
    // The ages fall from 90000 seconds, which is 25 hours, to 0. The large gap between the first
    // line and the second, 50 minutes old, puts them on different days and gives the page a reason
    // for time headings.
    const Sample samples[] = {
        {"900000011", "Harwick", 3, 41, "IW", "", 0, 90000, "Good morning, kingdom! Who is up for a rally?"},
        {"900000012", "Maelis", 5, 0, "", "V4", 0, 3000, "Gathering iron at 412,388 if anyone needs help."},
        {"3000002", "Herald", 0, 0, "", "", 7, 2900, "The kingdom's gates open at noon."},
        {"900000013", "Osric", 7, 42, "EC", "", 4, 2800, "My battle report: we held the pass."},
        {me, WorldData::shared()->playerInfo.nickName, 1, 0, "", "", 0, 120, "Well fought, Osric!"},
        {"900000014", "Ysolde", 2, 41, "IW", "V7", 0, 60,
         "A long message from a talkative neighbour, wrapping over several lines of the bubble so that the row grows "
         "to hold it."},
        {"900000015", "Brannoc", 4, 0, "", "", 6, 30, "Shared a scout report."},
        {me, WorldData::shared()->playerInfo.nickName, 1, 0, "", "", 5, 20, "My scout report of the pass."},
        {"", "", 0, 0, "", "", 0, 0, "On my way."},
    };
    for (const Sample& sample : samples) {
        addLine(chat->countryLines, sample);
    }
}

// Makes a show function for the chat page in the page frame. The preparation and the channel are
// kept inside it, so the same data is built anew at each showing.
std::function<bool(Driver&, std::string*)> chatPage(std::function<void()> prepare, int channel, std::string shown)
{
    return opensInPageFrame(
        [prepare = std::move(prepare), channel] {
            // Must come before the window is created, so that it finds the lines, the ban notice
            // and the send time already in place.
            prepare();
            PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(channel), false, false, false);
        },
        std::move(shown));
}

// Undoes what the preparations put into the chat controller, including the ban and the cool-down,
// so that a later page does not open with them.
void closeChat(Driver& driver)
{
    ChatController* chat = ChatController::getInstance();
    chat->countryLines.clear();
    chat->allianceLines.clear();
    chat->banNotice.clear();
    chat->lastSendTime = 0;
    leavePageFrame(driver);
}

} // namespace

// Waits for a cell of the list rather than for the window, so the entry counts as shown once there
// is a line on the page.
RV_GALLERY_ENTRY({
    .name = "chat/ChatWindow",
    .className = "ChatWindow",
    .show = chatPage(kingdomChat, ChatController::kCountry, "ChatCell"),
    .close = closeChat,
});

RV_GALLERY_ENTRY({
    .name = "chat/ChatWindowNoAlliance",
    .className = "ChatWindow",
    .show = chatPage(
        [] {
            kingdomChat();
            // Changed after the lines are filed and before chatPage() creates the window on the
            // alliance channel.
            WorldData::shared()->playerInfo.setAllianceId("");
        },
        ChatController::kAlliance, "ChatWindow/m_unionBtn"),
    .close = closeChat,
});

RV_GALLERY_ENTRY({
    .name = "chat/ChatWindowBanned",
    .className = "ChatWindow",
    .show = chatPage(
        [] {
            kingdomChat();
            // Has to follow kingdomChat(), which clears the notice.
            ChatController::getInstance()->banNotice = "You may not chat until tomorrow.";
        },
        ChatController::kCountry, "ChatCell"),
    .close = closeChat,
});

RV_GALLERY_ENTRY({
    .name = "chat/ChatWindowCooldown",
    .className = "ChatWindow",
    .show = chatPage(
        [] {
            kingdomChat();
            // Puts the last message four seconds back, so the cool-down has begun but is not over.
            // It follows kingdomChat(), which sets the time to 0.
            ChatController::getInstance()->lastSendTime = WorldData::shared()->getsTimeStamp() - 4;
        },
        ChatController::kCountry, "ChatCell"),
    .close = closeChat,
});

RV_GALLERY_ENTRY({
    .name = "chat/ChatFuncNewWindow",
    .className = "ChatFuncNewWindow",
    .show = opensInPageFrame(
        [] {
            kingdomChat();
            // The menu belongs to a line of the chat, so the page is opened first and the menu is
            // laid over it.
            PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(ChatController::kCountry), false,
                                                              false, false);
            // front() needs a list that is not empty, which the kingdomChat() call above provides.
            ChatStructure* line = ChatController::getInstance()->countryLines.front();
            // The menu's place is a share of the screen: at 640 by 960 it would be 448 across and
            // 528 up.
            const engine::Size screen = engine::Director::getInstance().getWinSize();
            PopupWindowManager::getInstance()->addPopupView(
                ChatFuncNewWindow::create(ChatController::kCountry, line,
                                          engine::Vec2(screen.width * 0.7F, screen.height * 0.55F), ""),
                false, true, nullptr);
        },
        "ChatFuncNewWindow/m_buttonBlock"),
    .close = closeChat,
});

RV_GALLERY_ENTRY({
    .name = "chat/ChatFunView",
    .className = "ChatFunView",
    .show = popsUpOnRoot(
        [] {
            auto record = std::make_shared<ChatDataInfo>();
            record->senderUid = "900000011";
            record->name = "Harwick";
            record->msg = "Good morning, kingdom!";
            TalkingController* talking = TalkingController::getInstance();
            // Emptied first so that the one record pushed next stands at position 0, the number
            // given to create() below. This menu works from the talking controller's records, not
            // from the chat controller's lines.
            talking->kingdomRecords.clear();
            talking->kingdomRecords.push_back(record);
            const engine::Size screen = engine::Director::getInstance().getWinSize();
            return ChatFunView::create(0, ChatDataInfo::kChannelKingdom,
                                       engine::Vec2(screen.width * 0.7F, screen.height * 0.5F));
        },
        "ChatFunView/m_buttonBlock"),
    .close =
        [](Driver& driver) {
            // closeChat() does not touch these records, so the entry clears them itself.
            TalkingController::getInstance()->kingdomRecords.clear();
            leaveRootScene(driver);
        },
});

} // namespace host

namespace host {

RV_GALLERY_ENTRY({
    .name = "chat/ChangeFlagWindow",
    .className = "ChangeFlagWindow",
    .show = popsUpOnRoot([] { return ChangeFlagWindow::create(); }, "CountryFlagCell"),
    .close = leaveRootScene,
});

} // namespace host

namespace host {
namespace {

/// The board of the player's own alliance with a few comments, as the board's reply files them.
/// The board's alliance in the sandbox, whose state keeps its alliances under this feature.
constexpr const char* kAllianceFeature = "alliance";
// The number must agree with the 41 in the comments' alliance data and in the sandbox's alliance
// record.
constexpr const char* kBoardAlliance = "41";

// Fills the board's list through receiveChat(), with the comment type in place of the kingdom one.
// The ages are two hours, one hour and one minute, oldest first.
void commentBoard()
{
    ChatController* chat = ChatController::getInstance();
    ChatLines& board = chat->getAllianCommentByID(kBoardAlliance);
    // The list belongs to the controller and outlives the window, so a second showing would
    // otherwise add the comments again.
    board.clear();
    const int32_t now = WorldData::shared()->getsTimeStamp();
    const struct {
        const char* uid;
        const char* name;
        int pic;
        int ago;
        const char* text;
    } comments[] = {{"900000011", "Harwick", 3, 7200, "Proud to stand with you all."},
                    {"900000012", "Maelis", 5, 3600, "Who leads the rally on the fort tonight?"},
                    {"900000013", "Osric", 7, 60, "Thanks for the help with my walls!"}};
    for (const auto& c : comments) {
        ExChatInfo line;
        line.set_type(ChatController::kComment);
        line.set_content(c.text);
        line.set_sendtime(now - c.ago);
        line.mutable_user()->set_userid(c.uid);
        line.mutable_user()->set_nickname(c.name);
        line.mutable_user()->set_pic(c.pic);
        line.mutable_alliancedata()->set_id(41);
        chat->receiveChat(&board, line);
    }
}

/// The sandbox holds the board's alliance, with no bans and no comments of its own: it answers the board's requests
/// for both, and the sample comments stay as they are. A player under a chat ban sees the notice in the input line.
bool showCommentBoard(Driver& driver, std::string* why, bool banned)
{
    // Without a sandbox server this step is skipped and the page still opens on the sample
    // comments.
    if (sandbox::Server* server = driver.server()) {
        server->withWorld([](sandbox::World& world) {
            // The square brackets create the feature and its alliance table when they are missing.
            // The assignment below replaces the whole record, so nothing from an earlier showing
            // is left in it.
            nlohmann::json& alliance = world.features[kAllianceFeature]["alliances"][kBoardAlliance];
            alliance = {{"id", 41}, {"name", "Iron Wardens"}, {"abbr", "IW"}};
        });
    }
    return opensInPageFrame(
        [banned] {
            commentBoard();
            // commentBoard() does not reset the notice. The board without a ban relies on the
            // previous chat entry having cleared it on closing.
            if (banned) {
                ChatController::getInstance()->banNotice = "You may not chat until tomorrow.";
            }
            PopupWindowManager::getInstance()->addPopupInView(
                AllianceCommentWindow::create(AllianceCommentWindow::kBoardChannel, kBoardAlliance), false, false,
                false);
        },
        "ChatCell")(driver, why);
}

/// The board as an entry shows it.
std::function<bool(Driver&, std::string*)> commentBoardPage(bool banned)
{
    // Defers the work until the entry is shown, as the driver and its server are known only then.
    return [banned](Driver& driver, std::string* why) { return showCommentBoard(driver, why, banned); };
}

// Clears the chat state and leaves the page first, then takes the alliance out of the sandbox, so
// the board is gone before its alliance is.
void closeCommentBoard(Driver& driver)
{
    closeChat(driver);
    if (sandbox::Server* server = driver.server()) {
        server->withWorld([](sandbox::World& world) {
            // Looks the feature up with find(), because square brackets would create it just to
            // erase from it. Only the board's own alliance is removed; others in the table stay.
            const auto found = world.features.find(kAllianceFeature);
            if (found != world.features.end() && found->second.contains("alliances")) {
                found->second["alliances"].erase(kBoardAlliance);
            }
        });
    }
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "chat/AllianceCommentWindow",
    .className = "AllianceCommentWindow",
    .show = commentBoardPage(false),
    .close = closeCommentBoard,
});

RV_GALLERY_ENTRY({
    .name = "chat/AllianceCommentWindowBanned",
    .className = "AllianceCommentWindow",
    .show = commentBoardPage(true),
    .close = closeCommentBoard,
});

} // namespace host
