// The veteran opens the chat from the HUD's ticker on the kingdom tab and says hello: the own row shows at once and
// the server's copy replaces it in place. The send button counts the cool-down down, and a second line within it is
// held with the seconds left. A neighbour talks on the sandbox's clock; tapping the neighbour's bubble opens the
// sender menu, whose block tells the server, after which the menu offers to unblock.
#include "journeys/CityTaps.h"

#include "controller/chat/ChatController.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/guiExt/OSEditBox.h"
#include "view/popup/chat/ChatCell.h"
#include "view/popup/chat/ChatFuncNewWindow.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"

#include "DceBanUserChat.pb.h"
#include "DceChat.pb.h"
#include "MessageTable.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

/// The neighbours talk every 45 seconds of the sandbox's clock.
constexpr double kUntilNeighbourSeconds = 60;

class ChatJourney : public CityTapsJourney {
protected:
    ChatJourney() : CityTapsJourney("veteran", "Chatter") {}

    ChatWindow* chat() { return dynamic_cast<ChatWindow*>(player().find("ChatWindow")); }

    template <class M>
    std::vector<M> received()
    {
        std::vector<M> found;
        for (const sandbox::ReceivedRequest& request : server().requests()) {
            M message;
            if (request.id == kMessageId<M> && message.ParsePartialFromString(request.body)) {
                found.push_back(message);
            }
        }
        return found;
    }

    std::string sendTitle()
    {
        engine::ControlButton* send = chat()->getSendButton();
        return send->getTitleForState(send->isEnabled() ? engine::ControlState::Normal
                                                        : engine::ControlState::Disabled);
    }

    /// Taps the input line and types, as the player does.
    void say(const std::string& text)
    {
        engine::Scale9Sprite* area = chat()->getInputArea();
        ASSERT_NE(area, nullptr);
        player().tapAt(middleOf(*area));
        player().type(text);
        player().wait(0.2);
    }

    void tapSend() { player().tapAt(middleOf(*chat()->getSendButton())); }

    std::vector<std::string> tips()
    {
        std::vector<std::string> found;
        for (engine::Node* hint : allBelow(player().scene())) {
            if (auto* shown = dynamic_cast<CommonFlyingHint*>(hint)) {
                found.push_back(shown->getContentText()->getString());
            }
        }
        return found;
    }

    static std::vector<engine::Node*> allBelow(engine::Node* node)
    {
        std::vector<engine::Node*> all;
        for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
            all.push_back(child);
            const std::vector<engine::Node*> more = allBelow(child);
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }

    /// The row on show of the newest line of a sender.
    ChatCell* rowOf(const std::string& uid)
    {
        ChatWindow* window = chat();
        engine::TableView* table = window->getTableView();
        ChatCell* found = nullptr;
        for (unsigned i = 0; i < window->numberOfCellsInTableView(table); ++i) {
            auto* row = dynamic_cast<ChatCell*>(table->cellAtIndex(i));
            if (row && row->getLine() && row->getLine()->chatInfo.user().userid() == uid) {
                found = row;
            }
        }
        return found;
    }
};

TEST_F(ChatJourney, HelloShowsAtOnceTheCoolDownHoldsTheNextLineAndANeighbourIsBlocked)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_chatBG"));
    ASSERT_TRUE(player().waitFor("ChatWindow/m_sendBtn", kWindowSeconds));
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->getChannel(), ChatController::kCountry);
    ChatLines& lines = ChatController::getInstance()->countryLines;
    const unsigned before = chat()->numberOfCellsInTableView(chat()->getTableView());

    say("hello");
    // The sandbox's answer would come within the frames of the tap: it is held until the own row has been seen.
    server().stall();
    tapSend();
    ASSERT_EQ(lines.size(), before + 1U);
    EXPECT_FALSE(lines.back()->chatInfo.has_user()) << "the own row shows before the server answers";
    EXPECT_EQ(chat()->numberOfCellsInTableView(chat()->getTableView()), before + 1U);
    EXPECT_EQ(sendTitle(), "15s");
    shot("pending");
    server().resume();

    ASSERT_TRUE(player().runUntil([&] { return lines.back()->chatInfo.has_user(); }, kReplySeconds));
    EXPECT_EQ(lines.back()->chatInfo.user().userid(), WorldData::shared()->playerInfo.uid);
    EXPECT_EQ(chat()->numberOfCellsInTableView(chat()->getTableView()), before + 1U) << "no duplicate row";
    const std::vector<DceChat> said = received<DceChat>();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0].type(), 0);
    EXPECT_EQ(said[0].content(), "hello");
    EXPECT_NE(said[0].randomid(), 0);

    // Ten seconds on, the button counts five.
    ASSERT_TRUE(player().runUntil([&] { return sendTitle() == "5s"; }, 12)) << sendTitle();
    say("again");
    // The disabled button takes no tap; its handler is what the held line meets.
    chat()->onSendBtnClick();
    // A settled frame brings in whatever the click sent.
    player().frame();
    EXPECT_EQ(received<DceChat>().size(), 1U) << "a second line within the cool-down is not sent";
    const std::vector<std::string> shown = tips();
    // The clock runs on between the title's check and the tap: the tip counts five or, a second later, four.
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), langText("100104") + " 5s") != shown.end() ||
                std::find(shown.begin(), shown.end(), langText("100104") + " 4s") != shown.end());
    shot("cooldown");
    ASSERT_TRUE(player().runUntil([&] { return chat()->getSendButton()->isEnabled(); }, 7));
    EXPECT_EQ(sendTitle(), langText("100101"));

    // A neighbour says something on the sandbox's clock, which moves on to it.
    std::string neighbour;
    ASSERT_TRUE(skipUntil(
        [&] {
            for (const auto& line : lines) {
                if (line->chatInfo.has_user() &&
                    line->chatInfo.user().userid() != WorldData::shared()->playerInfo.uid) {
                    neighbour = line->chatInfo.user().userid();
                }
            }
            return !neighbour.empty() && rowOf(neighbour) != nullptr;
        },
        kUntilNeighbourSeconds))
        << "no neighbour talked";
    player().wait(0.5);
    ChatCell* row = rowOf(neighbour);
    ASSERT_NE(row, nullptr);
    player().tapAt(middleOf(*row->getBubble()));
    ASSERT_TRUE(player().waitFor("ChatFuncNewWindow/m_buttonBlock", kWindowSeconds));
    shot("menu");
    ASSERT_TRUE(player().tap("ChatFuncNewWindow/m_buttonBlock"));
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->chatBlockList.isThereupon(neighbour); }, kReplySeconds));
    const std::vector<DceBanUserChat> bans = received<DceBanUserChat>();
    ASSERT_EQ(bans.size(), 1U);
    EXPECT_EQ(bans[0].type(), 1);
    EXPECT_EQ(bans[0].taruid(), neighbour);

    row = rowOf(neighbour);
    ASSERT_NE(row, nullptr) << "the lines already shown stay";
    player().tapAt(middleOf(*row->getBubble()));
    ASSERT_TRUE(player().waitFor("ChatFuncNewWindow/m_buttonBlock", kWindowSeconds));
    auto* block = dynamic_cast<engine::ControlButton*>(player().find("ChatFuncNewWindow/m_buttonBlock"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getTitleForState(engine::ControlState::Normal), langText("110701"));
}

} // namespace
} // namespace journey
