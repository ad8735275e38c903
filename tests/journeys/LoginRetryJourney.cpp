// A sign-in that fails, or that comes back without a user, leaves a login button that signs in on the next press.
#include "support/Journey.h"

#include "Ext/RVNotificationObserverManager.h"
#include "sandbox/Server.h"
#include "view/popup/YesNoPanel.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"

#include "DceInit.pb.h"

#include <algorithm>
#include <string>

namespace journey {
namespace {

class LoginRetryJourney : public Journey {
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
    void closePanel()
    {
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
        ASSERT_TRUE(player().runUntil([&] { return player().find("YesNoPanel") == nullptr; }, kUntilAnswerSeconds));
    }
    bool buttonShown()
    {
        engine::Node* button = player().find("loginButton");
        return button && button->isVisible();
    }
};

TEST_F(LoginRetryJourney, AFailedSignInAndAnEmptyOneBothLeaveAButtonThatSignsIn)
{
    // The account service is down: the automatic sign-in fails and says so.
    server().setHttpDown("/mix/login", true);
    ASSERT_TRUE(player().runUntil([&] { return calls("/mix/login") == 1 && player().find("YesNoPanel"); },
                                  kUntilLoadingSeconds));
    closePanel();
    ASSERT_TRUE(buttonShown());

    // A sign-in result without a user, while no account is known: back to waiting for the button.
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setStringForKey("QuickLogin_Userid", "");
    settings.setStringForKey("account_uuid", "");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgThirdPartyLoginBack");
    player().wait(1);
    ASSERT_TRUE(buttonShown());
    EXPECT_EQ(server().count<DceInit>(), 0U);

    // The same button now signs in for real.
    server().setHttpDown("/mix/login", false);
    ASSERT_TRUE(player().tap("loginButton"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > 0; }, kUntilLoadingSeconds));
    EXPECT_EQ(calls("/mix/login"), 2U);
}

} // namespace
} // namespace journey
