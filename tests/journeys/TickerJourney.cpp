// The HUD's chat ticker with a second client on the same sandbox: a peer's kingdom line shows at the bottom of the
// player's screen, and a line too long for the strip is cut down to "..." and stays on one line.
#include "support/Journey.h"

#include "../sandbox/SandboxClient.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "BuildSettings.h"
#include "DceChat.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseChat.pb.h"
#include "DseInit.pb.h"

#include <memory>
#include <string>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kLineSeconds = 10;
constexpr double kSettleSeconds = 3;
constexpr int kKingdomChannel = 0;
constexpr auto kQuiet = std::chrono::milliseconds(300);

/// A second player on the player's sandbox, speaking the wire directly.
class Peer {
public:
    Peer(sandbox::Server& server, const std::string& name)
    {
        const std::string uid = sandbox::test::signInOverHttp(server, name)["uid"];
        m_link = std::make_unique<sandbox::test::WireClient>(server.info().gamePort);
        m_link->auth(uid, std::string(build_settings::kCredential));
        EXPECT_TRUE(m_link->expect<DseAuthState>().pass());
        m_link->send(DceInit{});
        const DseInit snapshot = m_link->expect<DseInit>();
        nickname = snapshot.username();
        drain();
    }

    void say(const std::string& text)
    {
        DceChat line;
        line.set_type(kKingdomChannel);
        line.set_subtype(kKingdomChannel);
        line.set_language(1);
        line.set_content(text);
        m_link->send(line);
        drain();
    }

    std::string nickname;

private:
    void drain()
    {
        while (m_link->next(kQuiet)) {
        }
    }

    std::unique_ptr<sandbox::test::WireClient> m_link;
};

class TickerJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    void signIn()
    {
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([] { return UIMainScence::getInstance() != nullptr; }, kLineSeconds));
        // The panels have slid in and the count-ups have settled.
        player().wait(kSettleSeconds);
    }

    static std::string shown(const SafeObject<RVLabelTTF>& label) { return label ? label->getString() : "<none>"; }

    /// Waits until the ticker's message is the text.
    bool tickerShows(const std::string& text)
    {
        return player().runUntil(
            [&] {
                UIMainScence* hud = UIMainScence::getInstance();
                return hud && shown(hud->m_messageText) == text;
            },
            kLineSeconds);
    }
};

TEST_F(TickerJourney, APeersChatLineShowsInTheTicker)
{
    signIn();
    Peer peer(server(), "Marta");
    const std::string line = "Evening, neighbours!";
    peer.say(line);

    ASSERT_TRUE(tickerShows(line)) << shown(UIMainScence::getInstance()->m_messageText);
    UIMainScence* hud = UIMainScence::getInstance();
    EXPECT_EQ(shown(hud->m_chatName), peer.nickname + ": ");
    EXPECT_EQ(shown(hud->m_chatTypeText), "[Kingdom]");
    EXPECT_FLOAT_EQ(hud->m_messageText->getPositionX(),
                    hud->m_chatName->getPositionX() + hud->m_chatName->getContentSize().width + 4);
    EXPECT_TRUE(player().saveScreenshot((scratch() / "ticker.png").string()));

    // A line too long for the strip ends in "..." and stays on one line.
    const std::string speech(200, 'w');
    peer.say(speech);
    ASSERT_TRUE(player().runUntil(
        [&] {
            const std::string text = shown(UIMainScence::getInstance()->m_messageText);
            return text.size() > 3 && text.ends_with("...");
        },
        kLineSeconds));
    EXPECT_LT(shown(hud->m_messageText).size(), speech.size());
    EXPECT_LE(hud->m_messageText->getContentSize().height, 30);
}

} // namespace
} // namespace journey
