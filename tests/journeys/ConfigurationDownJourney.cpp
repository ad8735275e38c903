// The configuration service is down when the loading screen asks: the player reads "310", and the sign-in button
// tries again; once the service is back, the same press signs in.
#include "support/Journey.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "sandbox/Server.h"
#include "view/popup/YesNoPanel.h"

#include "engine/scene/Node.h"

#include "DceInit.pb.h"

#include <algorithm>
#include <string>

namespace journey {
namespace {

class ConfigurationDownJourney : public Journey {
protected:
    /// The logos, the opening story and the loading gate.
    static constexpr double kUntilLoadingSeconds = 40;
    static constexpr double kUntilAnswerSeconds = 10;

    size_t calls(std::string_view path)
    {
        const std::vector<sandbox::WireEvent> wire = server().wire();
        return static_cast<size_t>(std::count_if(wire.begin(), wire.end(), [path](const sandbox::WireEvent& event) {
            return event.kind == sandbox::WireEvent::Kind::Http && event.what == path;
        }));
    }
    bool failurePanelShown()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        return panel && panel->getMessageLabel()->getString() == langText("310");
    }
    void readAndClose()
    {
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
        ASSERT_TRUE(player().runUntil([&] { return player().find("YesNoPanel") == nullptr; }, kUntilAnswerSeconds));
        engine::Node* button = player().find("loginButton");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
    }
};

TEST_F(ConfigurationDownJourney, ThePlayerReads310AndTheButtonTriesAgain)
{
    server().setHttpDown("/version", true);
    ASSERT_TRUE(player().runUntil([&] { return failurePanelShown(); }, kUntilLoadingSeconds));
    EXPECT_EQ(calls("/version"), 1U);
    EXPECT_EQ(calls("/mix/login"), 0U);
    readAndClose();

    // Still down: the press asks again and the player reads the same.
    ASSERT_TRUE(player().tap("loginButton"));
    ASSERT_TRUE(player().runUntil([&] { return failurePanelShown(); }, kUntilAnswerSeconds));
    EXPECT_EQ(calls("/version"), 2U);
    readAndClose();

    server().setHttpDown("/version", false);
    ASSERT_TRUE(player().tap("loginButton"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > 0; }, kUntilLoadingSeconds));
    EXPECT_EQ(calls("/version"), 3U);
    EXPECT_EQ(calls("/mix/login"), 1U);
    EXPECT_FALSE(failurePanelShown());
}

} // namespace
} // namespace journey
