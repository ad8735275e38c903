// From the loading screen to signed in: the configuration fetch, the web sign-in, the connection with its
// authentication line, and the start of the login chain, as the peer sees them.
#include "support/Journey.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "sandbox/Server.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Base64.h"

#include "DceInit.pb.h"
#include "DceVersion.pb.h"
#include "MessageTable.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace journey {
namespace {

class SignInJourney : public Journey {
protected:
    /// The logos, the opening story and the loading gate, with room for the sign-in.
    static constexpr double kUntilSnapshotSeconds = 40;

    /// What crossed the wire, one readable line for each call, authentication line and request.
    std::vector<std::string> wire()
    {
        std::vector<std::string> lines;
        for (const sandbox::WireEvent& event : server().wire()) {
            switch (event.kind) {
            case sandbox::WireEvent::Kind::Http:
                lines.push_back(event.what);
                break;
            case sandbox::WireEvent::Kind::AuthLine:
                lines.push_back("authentication");
                break;
            case sandbox::WireEvent::Kind::Request:
                // The version check opens the numbering; later requests are told by their id alone.
                lines.push_back(event.id == kMessageId<DceVersion> ? fmt::format("{} #{}", event.id, event.sequence)
                                                                   : fmt::format("{}", event.id));
                break;
            }
        }
        return lines;
    }
};

TEST_F(SignInJourney, ThePeerSeesTheConfigurationTheSignInAndTheLoginChainInOrder)
{
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > 0; }, kUntilSnapshotSeconds))
        << testing::PrintToString(wire());
    const std::vector<std::string> seen = wire();
    const std::vector<std::string> expected = {
        "/version",
        "/mix/login",
        "authentication",
        fmt::format("{} #0", kMessageId<DceVersion>),
        fmt::format("{}", kMessageId<DceInit>),
    };
    ASSERT_GE(seen.size(), expected.size()) << testing::PrintToString(seen);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + expected.size()), expected)
        << testing::PrintToString(seen);
    EXPECT_FALSE(player().find("loginButton"));
}

TEST_F(SignInJourney, ABanShowsItsReasonOnce)
{
    server().refuseNextSignIn(2, 0, engine::base64::encode("Trading accounts"));
    ASSERT_TRUE(player().waitFor("YesNoPanel", kUntilSnapshotSeconds));
    player().wait(2);
    auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Trading accounts");
    EXPECT_EQ(server().count<DceVersion>(), 0U);
    EXPECT_EQ(server().linkCount(), 0U);
}

} // namespace
} // namespace journey
