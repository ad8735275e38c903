// The account windows against the sandbox's account service: the checks of what was typed, sign-in and its
// refusals, registration of a new account and the binding of this session's one, the account summary, and replies
// that come after their window has closed.
#include "../PopupFixture.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/rvid/AccountInputs.h"
#include "view/popup/rvid/RVIDAccountInfo.h"
#include "view/popup/rvid/RVIDRegisterWindow.h"
#include "view/popup/rvid/RVIDSignInWindow.h"
#include "view/popup/rvid/RVIDWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/online/ConfigureManager.h"
#include "scene/loading/RVLoadScene.h"
#include "sdk/rvid/RVIDManager.h"

#include "sandbox/Server.h"

#include "engine/base/MessageThread.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"

#include "../../../../sandbox/SandboxClient.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace testing_popup {
namespace {

TEST(AccountInputChecks, StopAtTheFirstFailure)
{
    struct Case {
        const char* account;
        const char* password;
        const char* confirmation; // null: the sign-in window, which has none
        const char* key;          // empty: every check passes
    };
    const Case cases[] = {
        {"", "secret1", nullptr, "111049"},
        {"aldric1", "", nullptr, "111049"},
        {"aldri", "secret", nullptr, "111040"},
        {"aldric", "secret", nullptr, ""},
        {"aldric1234", "0123456789", nullptr, ""},
        {"aldric12345", "secret", nullptr, "111040"},
        {"aldric", "01234567890", nullptr, "111040"},
        {"old moor", "secret", nullptr, ""},
        {"old_moor", "secret", nullptr, "111047"},
        {"old-moor", "secret", nullptr, "111047"},
        {"r\xc3\xa9mi12", "secret", nullptr, "111047"},
        {"aldric", "p, q !?", nullptr, ""},
        {"aldric", "secret", "secreT", "111045"},
        {"aldric", "secret", "", "111045"},
        {"aldric", "secret", "secret", ""},
    };
    for (const Case& c : cases) {
        const std::string confirmation = c.confirmation ? c.confirmation : "";
        EXPECT_EQ(account_inputs::firstProblem(c.account, c.password, c.confirmation ? &confirmation : nullptr), c.key)
            << c.account << " / " << c.password;
    }
}

class AccountWindowsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeFile("regional/language_en.ini", "1=Refused\n111034=Signed in as {0}\n111054=Level {0}\n111055=VIP "
                                              "{0}\n111001=Kingdom {0}\n111046=Taken\n111050=Failed\n111051=Wrong\n");
        writeLayout("SetIDLogin", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <RVLabel name="m_nameLabel"/><RVLabel name="m_passwordLabel"/><RVLabel name="m_msgLabel"/>
  <RVLabel name="m_titleLabel"/><RVLabel name="m_registerLabel"/>
  <node name="m_nameNode" size="0 0"/><node name="m_passwordNode" size="0 0"/>
  <button name="m_signInButton" size="100 40" on="onSignInClick"/>
  <button name="m_registerButton" size="100 40" on="onRegisterClick"/>
  <button name="m_closeButton" size="40 40" on="onCloseClick"/>
</node></layout>)");
        writeLayout("SetIDSign", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <RVLabel name="m_nameLabel"/><RVLabel name="m_passwordLabel"/><RVLabel name="m_confirmLabel"/>
  <RVLabel name="m_msgLabel"/><RVLabel name="m_titleLabel"/>
  <node name="m_nameNode" size="0 0"/><node name="m_passwordNode" size="0 0"/><node name="m_confirmNode" size="0 0"/>
  <button name="m_registerButton" size="100 40" on="onRegisterClick"/>
  <button name="m_closeButton" size="40 40" on="onCloseClick"/>
</node></layout>)");
        writeLayout("SetIDInfo", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <RVLabel name="m_kingLabel"/><RVLabel name="m_vipLabel"/><RVLabel name="m_levelLabel"/><RVLabel name="m_infoLabel"/>
  <RVLabel name="m_msgLabel"/><RVLabel name="m_titleLabel"/><RVLabel name="m_userNameLabel"/>
  <button name="m_signInButton" size="100 40" on="onSignInClick"/>
  <button name="m_cancelButton" size="100 40" on="onCancelClick"/>
</node></layout>)");
        writeLayout("SetIDWindow01", R"(<layout><node name="m_mainNode" at="0 0" anchor="0" size="640 700">
  <RVLabel name="m_statusLabel02"/>
  <node name="m_switchNode" size="0 0"><RVLabel name="m_statusLabel01"/>
    <button name="m_switchButton" size="100 40" on="onSwitchClick"/></node>
  <node name="m_bindNode" size="0 0"><RVLabel name="m_statusLabel"/>
    <button name="m_bindButton" size="100 40" on="onBindClick"/>
    <button name="m_signInButton" size="100 40" on="onSignInClick"/></node>
</node></layout>)");
        writeLayout("HintTextWindow", R"(<layout><node name="m_mainNode" size="0 0">
  <RVLabel name="m_titleText"/><RVLabel name="m_contentText"/>
</node></layout>)");
        writeConfirmLayout();
        // The page's tiled background, at a real size: the missing-frame stand-in is only 2 points a side.
        constexpr int kTile = 128;
        engine::Image(kTile, kTile, std::vector<uint8_t>(kTile * kTile * 4, 255))
            .saveToFile((root / "tile.png").string());
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(engine::TextureCache::getInstance().addImage("tile.png"),
                                        engine::Rect(0, 0, kTile, kTile)),
            "tongyong_di.png");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        server.start();
        ConfigureManager::destroyInstance();
        ConfigureManager::getInstance()->setWebApiRoot(server.httpUrl());
        delete RVIDManager::instance;
        RVIDManager::instance = nullptr;
        clearStore();
    }

    void TearDown() override
    {
        clearStore();
        server.stop();
        ConfigureManager::destroyInstance();
        // A sign-out's loading scene picks the labels' font kinds for the language; a fresh start has these.
        RVLabel::enableBmFont(true);
        RVLabel::enableRichFont(false);
        PopupTest::TearDown();
    }

    static void clearStore()
    {
        for (const std::string_view key : {RVIDManager::kKeyOpenId, RVIDManager::kKeyAccountName}) {
            engine::UserDefault::getInstance().deleteValueForKey(key);
        }
    }

    static sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = "1";
        o.log = [](std::string_view) {};
        return o;
    }

    /// Serves the main thread's queue, where the account service's replies arrive, until the condition holds.
    template <class Condition>
    bool deliverUntil(Condition done)
    {
        // A bound on the wait only, so that a reply that never comes fails the test instead of hanging it; as long
        // as the sandbox's own clients wait, since a loaded machine answers slowly.
        const auto deadline = std::chrono::steady_clock::now() + sandbox::test::kHttpPatience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            if (engine::mainThreadQueue().drain() == 0) {
                std::this_thread::yield();
            }
            // What a frame's end lets go of, such as a finished request and what its callback held.
            engine::AutoreleasePool::current().clear();
        }
        return done();
    }

    /// Signs a platform account in, so that its open id has a player.
    void signInPlatform(const std::string& openId)
    {
        httplib::Client http(server.httpUrl());
        http.set_connection_timeout(sandbox::test::kHttpPatience);
        http.set_read_timeout(sandbox::test::kHttpPatience);
        ASSERT_TRUE(http.Post("/mix/login", "openid=" + openId, "application/x-www-form-urlencoded"));
    }

    template <class Window>
    void type(Window* window, const std::string& account, const std::string& password)
    {
        window->getNameEditBox()->setText(account);
        window->getPasswordEditBox()->setText(password);
    }

    std::string messageOf(RVLabel* label) { return label ? label->getString() : "<no label>"; }

    /// Every label text under the node.
    static std::vector<std::string> labelTexts(engine::Node* node)
    {
        std::vector<std::string> texts;
        if (auto* label = dynamic_cast<RVLabel*>(node)) {
            texts.push_back(label->getString());
        }
        for (engine::Node* child : node->getChildren()) {
            for (std::string& text : labelTexts(child)) {
                texts.push_back(std::move(text));
            }
        }
        return texts;
    }
    static bool shows(engine::Node* node, const std::string& text)
    {
        const std::vector<std::string> texts = labelTexts(node);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    /// Registers a new account through the registration window and presses OK on the panel that follows.
    void registerAccount(const std::string& name, const std::string& password)
    {
        RVIDRegisterWindow* window = RVIDRegisterWindow::create("");
        popups().addPopupView(window, false, true, nullptr);
        type(window, name, password);
        window->getConfirmEditBox()->setText(password);
        window->onRegisterClick(nullptr, {});
        ASSERT_TRUE(deliverUntil([&] { return dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()); }));
    }

    sandbox::Server server{options()};
};

TEST_F(AccountWindowsTest, ANewAccountIsStoredOnlyOnceThePlayerHasReadThePanel)
{
    const engine::RefPtr<RVIDRegisterWindow> window(RVIDRegisterWindow::create(""));
    popups().addPopupView(window.get(), false, true, nullptr);
    type(window.get(), "aldric", "123456");
    window->getConfirmEditBox()->setText("123456");
    window->onRegisterClick(nullptr, {});
    ASSERT_TRUE(deliverUntil([&] { return dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()); }));
    // The registration window went before the panel showed; nothing is stored yet.
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    EXPECT_TRUE(RVIDManager::getOpenIDInUserDefault().empty());

    auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    panel->dealClickOk();
    EXPECT_FALSE(RVIDManager::getOpenIDInUserDefault().empty());
    EXPECT_EQ(RVIDManager::getAccountNameInUserDefault(), "aldric");
    EXPECT_EQ(RVIDManager::getInstance()->loginStatus, rvid_status::kUndecided);
    // The session reset closed every window, and switches to the loading scene once the queue is served.
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
    engine::Node* scenes = SceneNewManager::getInstance()->getNodeByLevel(scene_level::kScene);
    EXPECT_TRUE(scenes->getChildren().empty());
    engine::mainThreadQueue().drain();
    ASSERT_EQ(scenes->getChildren().size(), 1U);
    EXPECT_NE(dynamic_cast<RVLoadScene*>(scenes->getChildren().front()), nullptr);
}

TEST_F(AccountWindowsTest, SignInRefusalsShowOnTheMessageLineAndASuccessHandsOverToTheSummary)
{
    registerAccount("aldric", "123456");
    popups().removeAllPopupView();
    const engine::RefPtr<RVIDSignInWindow> held(RVIDSignInWindow::create());
    RVIDSignInWindow* window = held.get();
    popups().addPopupView(window, false, true, nullptr);

    type(window, "aldric", "654321");
    window->onSignInClick(nullptr, {});
    ASSERT_TRUE(deliverUntil([&] { return messageOf(window->getMessageLabel()) == "Wrong"; }));
    EXPECT_TRUE(window->isRunning());

    type(window, "aldric", "123456");
    window->onSignInClick(nullptr, {});
    ASSERT_TRUE(deliverUntil([&] { return dynamic_cast<RVIDAccountInfo*>(popups().getCurrentPopupView()); }));
    EXPECT_FALSE(window->isRunning());
    auto* info = dynamic_cast<RVIDAccountInfo*>(popups().getCurrentPopupView());
    EXPECT_EQ(info->getAccountName(), "aldric");
    EXPECT_FALSE(info->getOpenID().empty());
    // A second answer, as after a double press, finds the window closed and opens nothing more.
    window->onSignedIn(0, info->getOpenID(), "aldric");
    EXPECT_EQ(popups().getCurrViewCount(), 1);

    // Any refusal but a wrong name or password has the one line.
    RVIDSignInWindow* second = RVIDSignInWindow::create();
    popups().addPopupView(second, false, true, nullptr);
    for (const int code : {1, 2001, 2003}) {
        second->onSignedIn(code, "", "aldric");
        EXPECT_EQ(messageOf(second->getMessageLabel()), "Failed") << code;
    }
}

TEST_F(AccountWindowsTest, ASummaryShowsThePlayerOfTheAccountAndItsSignInSwitchesToIt)
{
    signInPlatform("Bryony");
    RVIDAccountInfo* info = RVIDAccountInfo::create("Bryony", "bryony1");
    popups().addPopupView(info, false, true, nullptr);
    // A new player: level 1, VIP 0, named after the account.
    ASSERT_TRUE(deliverUntil([&] { return shows(info, "Level 1"); }));
    EXPECT_TRUE(shows(info, "VIP 0"));
    EXPECT_TRUE(shows(info, "Bryony"));

    info->onSignInClick(nullptr, {});
    EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "Bryony");
    EXPECT_EQ(RVIDManager::getAccountNameInUserDefault(), "bryony1");
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
    // The sign-out goes on to the loading screen once the main thread serves its queue: within this test, so that
    // its switch closes no window of the next one.
    const size_t before = posted.size();
    EXPECT_TRUE(deliverUntil([&] {
        return std::find(posted.begin() + static_cast<std::ptrdiff_t>(before), posted.end(), "scene_changed") !=
                   posted.end() &&
               SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kLoading;
    }));
}

TEST_F(AccountWindowsTest, AnAccountWithoutAPlayerLeavesTheSummaryAsItWas)
{
    RVIDAccountInfo* info = RVIDAccountInfo::create("nobody", "nobody1");
    popups().addPopupView(info, false, true, nullptr);
    // The pending reply holds the dialog; once it has come and let go, nothing has changed.
    const engine::RefPtr<RVIDAccountInfo> held(info);
    engine::AutoreleasePool::current().clear();
    // The lines a delivered record fills.
    const auto recordLines = [info] {
        std::vector<std::string> texts;
        for (const char* name : {"m_userNameLabel", "m_levelLabel", "m_vipLabel", "m_kingLabel"}) {
            auto* label = dynamic_cast<RVLabel*>(layoutNode(info, name));
            texts.push_back(label ? label->getString() : "<no label>");
        }
        return texts;
    };
    const std::vector<std::string> before = recordLines();
    const uint32_t whilePending = held->getReferenceCount();
    ASSERT_TRUE(deliverUntil([&] { return held->getReferenceCount() == whilePending - 1; }));
    EXPECT_EQ(recordLines(), before);
}

TEST_F(AccountWindowsTest, BindingNamesThisSessionsAccountAndShowsTheNamedPageAlone)
{
    signInPlatform("Cedric");
    RVIDManager::getInstance()->loginStatus = rvid_status::kUnboundAccount;
    RVIDManager::setOpenIDInUserDefault("Cedric");
    const engine::RefPtr<RVIDWindow> page(RVIDWindow::create());
    popups().addPopupInView(page.get(), true, false, false);
    page->onBindClick(nullptr, {});
    const engine::RefPtr<RVIDRegisterWindow> held(dynamic_cast<RVIDRegisterWindow*>(popups().getCurrentPopupView()));
    RVIDRegisterWindow* window = held.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getBindOpenID(), "Cedric");
    type(window, "cedric", "111111");
    window->getConfirmEditBox()->setText("111111");
    window->onRegisterClick(nullptr, {});
    ASSERT_TRUE(deliverUntil([&] { return !window->isRunning(); }));

    EXPECT_EQ(popups().getCurrViewCount(), 1);
    auto* named = dynamic_cast<RVIDWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named, page.get());
    EXPECT_EQ(RVIDManager::getInstance()->loginStatus, rvid_status::kNamedAccount);
    EXPECT_EQ(RVIDManager::getAccountNameInUserDefault(), "cedric");
    EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "Cedric");

    // The same name again is taken; a bound account cannot take a second name.
    RVIDRegisterWindow* again = RVIDRegisterWindow::create("");
    popups().addPopupView(again, false, true, nullptr);
    type(again, "cedric", "222222");
    again->getConfirmEditBox()->setText("222222");
    again->onRegisterClick(nullptr, {});
    ASSERT_TRUE(deliverUntil([&] { return messageOf(again->getMessageLabel()) == "Taken"; }));

    again->onRegistered(7, "", "cedric");
    CommonFlyingHint* hint = nullptr;
    for (engine::Node* child :
         SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHint)->getChildren()) {
        hint = hint ? hint : dynamic_cast<CommonFlyingHint*>(child);
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getContentText()->getString(), "Refused: 7");
}

TEST_F(AccountWindowsTest, AReplyThatComesAfterItsWindowClosedChangesNothing)
{
    registerAccount("dunstan", "123456");
    popups().removeAllPopupView();
    RVIDSignInWindow* window = RVIDSignInWindow::create();
    popups().addPopupView(window, false, true, nullptr);
    const engine::RefPtr<RVIDSignInWindow> held(window);
    type(window, "dunstan", "123456");
    window->onSignInClick(nullptr, {});
    window->onCloseClick(nullptr, {});
    ASSERT_FALSE(window->isRunning());
    // The reply holds the window until it has come, then lets it go; no summary opens.
    ASSERT_TRUE(deliverUntil([&] { return held->getReferenceCount() == 1; }));
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
}

} // namespace
} // namespace testing_popup
