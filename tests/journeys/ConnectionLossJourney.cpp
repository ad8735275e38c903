// A game server that goes down for good after the game has connected: the silent tries, then the loading scene
// with the connection-lost panel, which stays for the player to read, unless a question was open at the loss.
#include "support/Journey.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "net/NetManager.h"
#include "sandbox/Server.h"
#include "scene/loading/RVLoadScene.h"
#include "view/popup/YesNoPanel.h"

#include "DceInit.pb.h"

namespace journey {
namespace {

class ConnectionLossJourney : public Journey {
protected:
    /// The logos, the opening story and the loading gate, with room for the sign-in.
    static constexpr double kUntilSnapshotSeconds = 40;
    /// The tries after the loss fail at once against a closed port.
    static constexpr double kUntilGivenUpSeconds = 20;
};

TEST_F(ConnectionLossJourney, AServerThatStaysDownEndsOnTheLoadingSceneWithAReadablePanel)
{
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > 0; }, kUntilSnapshotSeconds));
    server().stop();
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
            return panel && panel->getMessageLabel()->getString() == langText("E100005");
        },
        kUntilGivenUpSeconds));
    // The panel stays while the loading scene goes on, until the player closes it.
    player().wait(5);
    auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), langText("E100005"));
    EXPECT_NE(player().find("RVLoadScene"), nullptr);
    EXPECT_FALSE(NetManager::getInstance()->isSocketConnected());
    // A closed port refuses the connects before anything reaches a server, so the game counts its own tries.
    EXPECT_EQ(NetManager::getInstance()->getReconnectCount(), 2);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().wait(1);
    EXPECT_EQ(player().find("YesNoPanel"), nullptr);
}

TEST_F(ConnectionLossJourney, ALossWhileAQuestionIsOpenAddsNoSecondPanel)
{
    ASSERT_TRUE(untilSignedIn(kUntilSnapshotSeconds));
    YesNoPanel* question = YesNoPanel::showPanel("Leave the city?", std::function<void()>(), 0);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), question);
    server().stop();
    // The tries end in the logout, whose switch to the loading scene takes the question away.
    ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") != nullptr; }, kUntilGivenUpSeconds));
    player().wait(5);
    auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    EXPECT_TRUE(!panel || panel->getMessageLabel()->getString() != langText("E100005"))
        << "the question up at the loss said enough";
    EXPECT_FALSE(NetManager::getInstance()->isSocketConnected());
}

} // namespace
} // namespace journey
