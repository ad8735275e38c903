// The account page against the binding manager's answers: what the stored bind state shows, the delayed bind
// results, the two-step warnings, switching and a new game; and the account address dialog.
#include "../RequestFixture.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/setting/RegisterWindow.h"
#include "view/popup/setting/SetAccountWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "controller/online/BindManager.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"

#include "DceLogout.pb.h"

#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace {

using testing_popup::RequestTest;

class AccountBindingWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        for (std::string_view key : kKeys) {
            store().deleteValueForKey(key);
        }
    }
    void TearDown() override
    {
        for (std::string_view key : kKeys) {
            store().deleteValueForKey(key);
        }
        RequestTest::TearDown();
    }

    static constexpr std::string_view kKeys[] = {BindManager::kKeyBindStatus,     BindManager::kKeyFacebookId,
                                                 BindManager::kKeyFacebookName,   BindManager::kKeyGooglePlayId,
                                                 BindManager::kKeyGooglePlayName, BindManager::kKeySwitchOpenId,
                                                 BindManager::kKeyOpenId,         "AccountSwitch_UserName",
                                                 "AccountSwitch_UserLevel",       RegisterWindow::kAddressKey};

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    SetAccountWindow* openPage()
    {
        auto* page = SetAccountWindow::create();
        popups().addPopupInView(page, true, false, false);
        run(0.1f);
        return page;
    }
    static void post(std::string_view name, int code)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            std::string(name), engine::String::create(std::to_string(code)));
    }
    static engine::Node* named(engine::Node* node, std::string_view name)
    {
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    static std::string labelOf(engine::Node* root, std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(named(root, name));
        return label ? label->getString() : "<none>";
    }
    static std::string titleOf(engine::Node* root, std::string_view name)
    {
        auto* button = dynamic_cast<engine::ControlButton*>(named(root, name));
        return button ? button->getTitleForState(engine::ControlState::Normal) : "<none>";
    }
    /// The confirmation panel on the screen, the latest when there are several.
    YesNoPanel* currentPanel()
    {
        YesNoPanel* found = nullptr;
        findPanel(scene, found);
        return found;
    }
    static void findPanel(engine::Node* node, YesNoPanel*& found)
    {
        if (auto* panel = dynamic_cast<YesNoPanel*>(node); panel && panel->isRunning()) {
            found = panel;
        }
        for (engine::Node* child : node->getChildren()) {
            findPanel(child, found);
        }
    }
    /// Every text the open confirmation panel shows, once it has come up.
    std::string panelTexts()
    {
        run(0.3f);
        YesNoPanel* panel = currentPanel();
        if (!panel) {
            return "<no panel>";
        }
        std::string all;
        collect(panel, all);
        return all;
    }
    static void collect(engine::Node* node, std::string& all)
    {
        if (auto* label = dynamic_cast<RVLabel*>(node); label && node->isVisible()) {
            all += label->getString() + "|";
        }
        if (auto* message = dynamic_cast<RVLabelTTF*>(node); message && node->isVisible()) {
            all += message->getString() + "|";
        }
        for (engine::Node* child : node->getChildren()) {
            collect(child, all);
        }
    }
    bool panelShows(const char* key) { return panelTexts().find(langText(key)) != std::string::npos; }
};

TEST_F(AccountBindingWindowsTest, StoredBindStateShowsOnStatusAndButtons)
{
    struct Case {
        const char* stored;
        int facebook;
        int google;
    } cases[] = {{nullptr, 0, 0}, {"0", 0, 0}, {"1", 1, 0}, {"2", 0, 2}, {"3", 1, 2}, {"junk", 0, 0}};
    store().setStringForKey(BindManager::kKeyFacebookName, "Fay");
    store().setStringForKey(BindManager::kKeyGooglePlayName, "Gil");
    for (const Case& c : cases) {
        if (c.stored) {
            store().setStringForKey(BindManager::kKeyBindStatus, c.stored);
        } else {
            store().deleteValueForKey(BindManager::kKeyBindStatus);
        }
        SetAccountWindow* page = openPage();
        const std::string label = c.stored ? c.stored : "missing";
        EXPECT_EQ(page->getFacebookBound(), c.facebook) << label;
        EXPECT_EQ(page->getGooglePlayBound(), c.google) << label;
        EXPECT_EQ(labelOf(page, "m_accountStatus"), langText(c.facebook + c.google > 0 ? "111010" : "111009")) << label;
        EXPECT_EQ(titleOf(page, "m_facebookBind"),
                  c.facebook ? RegionalController::shared()->getLangForKey1("111011", "Fay") : langText("111009"))
            << label;
        EXPECT_EQ(titleOf(page, "m_gameCenterBind"),
                  c.google ? RegionalController::shared()->getLangForKey1("111011", "Gil") : langText("111009"))
            << label;
        popups().removeAllPopupView();
        run(0.1f);
    }
}

TEST_F(AccountBindingWindowsTest, BindTapWaitsAndTheLaterOfTwoQuickResultsDecides)
{
    SetAccountWindow* page = openPage();
    page->onFacebookBindClick();
    EXPECT_TRUE(WorldData::shared()->isLeavingApp);
    EXPECT_NE(page->getWaitingPanel(), nullptr);

    // A failure, then a success within half a second: one result step, with the later code.
    post(BindManager::kBindingBack, 7);
    run(0.2f);
    store().setStringForKey(BindManager::kKeyFacebookName, "Fay");
    store().setStringForKey(BindManager::kKeyBindStatus, "9");
    post(BindManager::kBindingBack, 0);
    run(0.3f);
    EXPECT_EQ(page->getFacebookBound(), 0);
    run(0.4f);
    EXPECT_EQ(page->getFacebookBound(), 1);
    EXPECT_EQ(page->getWaitingPanel(), nullptr);
    EXPECT_FALSE(panelShows("111015"));
    // The page's own two fields, whatever the service stored.
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), "1");
    EXPECT_EQ(titleOf(page, "m_facebookBind"), RegionalController::shared()->getLangForKey1("111011", "Fay"));

    // A refused Google Play bind offers to try again; yes binds once more.
    post(BindManager::kGameCenterBindingBack, 3);
    run(0.6f);
    EXPECT_TRUE(panelShows("111015"));
    EXPECT_TRUE(panelShows("111016"));
    EXPECT_EQ(page->getGooglePlayBound(), 0);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_NE(page->getWaitingPanel(), nullptr);

    // Leaving the page clears the platform-screen flag and the waiting panel.
    popups().removeAllPopupView();
    run(0.1f);
    EXPECT_FALSE(WorldData::shared()->isLeavingApp);
}

TEST_F(AccountBindingWindowsTest, UnbindAsksTwiceAndFollowsTheStoredState)
{
    store().setStringForKey(BindManager::kKeyBindStatus, "0");
    SetAccountWindow* page = openPage();
    // The state changed after the page was built: the tap follows the stored value.
    store().setStringForKey(BindManager::kKeyBindStatus, "2");
    page->onGameCenterBindClick();
    EXPECT_EQ(page->getWaitingPanel(), nullptr);
    EXPECT_TRUE(panelShows("111018"));
    EXPECT_TRUE(panelShows("111020"));
    // A cancel on the first panel: the next tap starts again with the first.
    popups().removePopupView(currentPanel(), true, false);
    run(0.1f);
    page->onGameCenterBindClick();
    EXPECT_EQ(page->getWarningStep(), 1);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_TRUE(panelShows("111019"));
    EXPECT_EQ(page->getWaitingPanel(), nullptr);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_NE(page->getWaitingPanel(), nullptr);
    EXPECT_TRUE(WorldData::shared()->isLeavingApp);

    // A refused unbind only removes the waiting panel; a success clears the bit.
    post(BindManager::kGameCenterUnbindingBack, 5);
    EXPECT_EQ(page->getWaitingPanel(), nullptr);
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), "2");
    post(BindManager::kGameCenterUnbindingBack, 0);
    EXPECT_EQ(page->getGooglePlayBound(), 0);
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), "0");
}

TEST_F(AccountBindingWindowsTest, SwitchSignsInAgainOnlyWithATargetAccount)
{
    SetAccountWindow* page = openPage();
    page->onGoogleClick();
    EXPECT_EQ(page->getSwitchKind(), 2);
    currentPanel()->dealClickOk();
    run(0.1f);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_NE(page->getWaitingPanel(), nullptr);

    // A refused switch.
    post(BindManager::kSwitchBack, 4);
    run(0.6f);
    EXPECT_TRUE(panelShows("111024"));
    popups().removePopupView(currentPanel(), true, false);
    run(0.1f);

    // Accepted, but no account to switch to: the same panel, nothing sent.
    post(BindManager::kSwitchBack, 0);
    run(0.6f);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_TRUE(panelShows("111024"));
    EXPECT_TRUE(sent<DceLogout>().empty());
    popups().removePopupView(currentPanel(), true, false);
    run(0.1f);

    // With an account: its name and level are asked about, then the game signs out to sign in with it.
    store().setStringForKey(BindManager::kKeySwitchOpenId, "open-77");
    store().setStringForKey("AccountSwitch_UserName", "Bryn");
    post(BindManager::kSwitchBack, 0);
    run(0.6f);
    EXPECT_NE(panelTexts().find(RegionalController::shared()->getLangForKey2("111025", "Bryn", "1")),
              std::string::npos);
    currentPanel()->dealClickOk();
    run(0.1f);
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyOpenId), "open-77");
    EXPECT_EQ(sent<DceLogout>().size(), 1U);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(AccountBindingWindowsTest, NewGameForgetsTheLinksOnlyWhenItSucceeds)
{
    store().setStringForKey(BindManager::kKeyBindStatus, "3");
    store().setStringForKey(BindManager::kKeyFacebookId, "fb-1");
    SetAccountWindow* page = openPage();
    page->onStartNewGameClick();
    EXPECT_TRUE(panelShows("111026"));
    post(BindManager::kNewGameBack, 2);
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyFacebookId), "fb-1");
    EXPECT_TRUE(sent<DceLogout>().empty());
    post(BindManager::kNewGameBack, 0);
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyFacebookId), "");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), "0");
    EXPECT_EQ(sent<DceLogout>().size(), 1U);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(AccountBindingWindowsTest, PortraitSheetsAboveElevenShiftByFive)
{
    EXPECT_EQ(SetAccountWindow::portraitSheetOf(12), 7);
    EXPECT_EQ(SetAccountWindow::portraitSheetOf(11), 11);
    EXPECT_EQ(SetAccountWindow::portraitSheetOf(15), 10);
}

TEST_F(AccountBindingWindowsTest, RegisterStoresTheAddressOnlyWhenThePasswordsMatch)
{
    store().setStringForKey(RegisterWindow::kAddressKey, "old@example.org");
    engine::RefPtr<RegisterWindow> held(RegisterWindow::create());
    RegisterWindow* dialog = held.get();
    popups().addPopupView(dialog, false, true, nullptr);
    run(0.1f);
    dialog->getAddressBox()->setText("new@example.org");
    dialog->getPasswordBox()->setText("secret");
    dialog->getConfirmBox()->setText("secreT");
    dialog->onOkHandler();
    EXPECT_EQ(store().getStringForKey(RegisterWindow::kAddressKey), "old@example.org");
    EXPECT_TRUE(dialog->getParent() != nullptr);

    dialog->getAddressBox()->setText(std::string(600, 'a'));
    EXPECT_EQ(dialog->getAddressBox()->getText().size(), 512U);
    dialog->getAddressBox()->setText("");
    dialog->getConfirmBox()->setText("secret");
    dialog->onOkHandler();
    run(0.5f);
    EXPECT_EQ(store().getStringForKey(RegisterWindow::kAddressKey, "<unset>"), "");
    EXPECT_EQ(dialog->getParent(), nullptr);
}

} // namespace
