// The loading scene's login button and its reading of the server status reply.
#include "scene/loading/RVLoadScene.h"
#include "../../view/popup/PopupFixture.h"
#include "Ext/RVLangText.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/MessageThread.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scale9Sprite.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>

namespace {

// Server status replies are fetched over real HTTP from a small server on the loopback address and
// handed to the loading scene, which opens a panel or stays quiet. The fixture runs the server on
// its own thread, and `fetch` sets the body, sends the request and waits on the main thread queue
// for the answer. A second group of tests presses the scene's login button with simulated touches.
// The last test calls the reply parser directly, with numbers larger than an int.
class LoadSceneStatusTest : public testing_popup::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The handler runs on the server's thread and reads `reply` when a request arrives. The
        // test thread writes it before sending and then waits for the answer, so the two do not
        // touch it at the same time.
        server.Get("/status", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(reply, "application/json");
        });
        // Binding picks a free port and returns it before the thread starts, so the port is known
        // when the first URL is built.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // Waits until the listen loop runs, so that neither a request nor the stop in TearDown
        // comes too early.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    void TearDown() override
    {
        // Stopping makes the listen call return, and only then can the join finish. A std::thread
        // that is still joinable when destroyed ends the program, so the join cannot be left out.
        server.stop();
        serving.join();
        engine::HttpClient::destroyInstance();
        PopupTest::TearDown();
    }

    /// The reply as the status request's callback receives it.
    engine::RefPtr<engine::HttpResponse> fetch(std::string body)
    {
        reply = std::move(body);
        engine::RefPtr<engine::HttpResponse> answer;
        engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
        request->setUrl("http://127.0.0.1:" + std::to_string(port) + "/status");
        // The callback writes to a local variable through a reference, so it has to run before
        // `fetch` returns. The RefPtr keeps the response alive after the callback.
        request->setResponseCallback(
            [&answer](engine::HttpClient*, engine::HttpResponse* response) { answer = response; });
        engine::HttpClient::getInstance()->sendImmediate(request.get());
        // Blocks until the answer is queued for the main thread and then runs it here.
        engine::mainThreadQueue().waitAndHandleOne();
        return answer;
    }

    httplib::Server server;
    std::thread serving;
    // Zero until SetUp has bound the server.
    int port = 0;
    std::string reply;
};

TEST_F(LoadSceneStatusTest, ACodeThatIsNotAWholeNumberIsNoCodeAndAWholeOneShowsTheMessage)
{
    engine::RefPtr<RVLoadScene> loading = RVLoadScene::create();
    ASSERT_TRUE(loading);
    // The four bodies hold a text, a null, a number far beyond every integer type, and a list.
    for (const char* body :
         {R"({"code": "soon", "message": "m"})", R"({"code": null})", R"({"code": 1.5e300})", R"({"code": [1]})"}) {
        engine::RefPtr<engine::HttpResponse> response = fetch(body);
        // Shows that the request itself succeeded, so a missing panel is due to the code in the
        // body and not to a failed transfer.
        ASSERT_TRUE(response && response->isSucceed()) << body;
        loading->getServerStatusHandle(nullptr, response.get());
        EXPECT_EQ(dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()), nullptr) << body;
    }
    // The good reply goes last: its panel would otherwise still be the current popup while the bad
    // bodies are checked. It also shows that this path does open a panel.
    engine::RefPtr<engine::HttpResponse> response = fetch(R"({"code": 3, "message": "The kingdom is mended."})");
    loading->getServerStatusHandle(nullptr, response.get());
    EXPECT_NE(dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()), nullptr);
}

using LoadSceneButtonTest = testing_popup::PopupTest;

TEST_F(LoadSceneButtonTest, TheLoginButtonIsAControlButtonThatGrowsWhilePressedUnlessDisabled)
{
    engine::UserDefault::getInstance().setBoolForKey("played_open_view", true);
    engine::RefPtr<RVLoadScene> loading = RVLoadScene::create();
    ASSERT_TRUE(loading);
    scene->addChild(loading.get());
    auto* button = dynamic_cast<engine::ControlButton*>(loading->getChildByName("loginButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()) << "hidden until loading starts";
    EXPECT_EQ(button->getPreferredSize(), engine::Size(383, 100));
    // The normal face is the one the other two are compared with, by pointer, so two states
    // sharing one sprite would fail.
    engine::Scale9Sprite* normal = button->getBackgroundSpriteForState(engine::ControlState::Normal);
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        EXPECT_EQ(button->getTitleForState(state), langText("E100023"));
        EXPECT_EQ(button->getTitleColorForState(state), engine::Color3B(252, 210, 152));
        if (state != engine::ControlState::Normal) {
            EXPECT_NE(button->getBackgroundSpriteForState(state), normal) << "each state has its own face";
        }
    }

    // Loading is not started in this test, so the button is shown by hand before it is pressed.
    button->setVisible(true);
    const engine::Size size = button->getContentSize();
    // The centre is converted to world coordinates while the button is at rest, and the same point
    // serves for both presses.
    const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    down(centre);
    run(0.2F);
    EXPECT_FLOAT_EQ(button->getScale(), engine::ControlButton::kZoomScale);
    // The touch slides to the point (1, 1) before it lifts, so it does not end where it began. The
    // scale must then be back at 1.
    move(engine::Vec2(1, 1));
    up(engine::Vec2(1, 1));
    run(0.2F);
    EXPECT_FLOAT_EQ(button->getScale(), 1);

    button->setEnabled(false);
    down(centre);
    run(0.2F);
    EXPECT_FLOAT_EQ(button->getScale(), 1) << "a disabled button takes no press";
    // Ends the second touch as well, so that no press is left open when the scene is removed.
    up(engine::Vec2(1, 1));
    loading->removeFromParent();
}

TEST(LoadSceneStatus, ACodeBeyondAnIntIsStillACode)
{
    const std::optional<RVLoadScene::ServerStatus> status =
        RVLoadScene::readServerStatus(R"({"code":4294967296,"message":"Closed","timelist":9999999999})");
    ASSERT_TRUE(status);
    EXPECT_NE(status->code, 0);
    EXPECT_EQ(status->message, "Closed");
    EXPECT_GT(status->seconds, 0);
    // Code 0 gives an empty optional, even with a message beside it.
    EXPECT_FALSE(RVLoadScene::readServerStatus(R"({"code":0,"message":"Open"})"));
}

} // namespace
