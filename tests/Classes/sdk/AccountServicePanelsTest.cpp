// What the account service's failures show: the panel of each failed sign-in, and the busy service's panel whose
// button signs in again.
#include "../view/popup/PopupFixture.h"

#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "controller/online/ConfigureManager.h"
#include "controller/regional/RegionalController.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/MessageThread.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"

#include <httplib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

/// How long a reply of the stand-in service may take.
constexpr auto kReplyPatience = std::chrono::seconds(30);

// The record carries an openid, which the busy-service test expects to find stored once the second
// sign-in succeeds.
constexpr const char* kSignIn =
    R"({"code":0,"content":[{"server":"127.0.0.1","secret":"s","uid":"u5","openid":"open-5","name":"QW5h"}]})";

// The fixture runs a loopback HTTP service on its own thread, while the test thread plays the main
// thread and drains the message queue. A test queues replies with answer(), starts a sign-in and
// then waits with waitForPanel() or deliverUntil().
class AccountServicePanels : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        // The tests compare the panel's text with these lines: 311 is shown for a refusal, 2 for a
        // reply that can't be used, and E100007 for the busy service. The file has to exist before
        // loadLanguageINI() reads it.
        writeFile("regional/language_en.ini",
                  "311=The account service refused.\n2=The account service's answer was unreadable.\n"
                  "E100007=The account service is busy.\n");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        // This handler runs on the server's thread, hence the lock. The path is recorded before
        // the queue is looked at, so paths() also lists a request that finds no answer and gets a
        // 404. Each answered request uses up one queued reply, in the order they were queued.
        m_server.Post(R"(/mix/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            m_paths.push_back(request.path);
            if (m_answers.empty()) {
                response.status = 404;
                return;
            }
            response.status = m_answers.front().first;
            response.set_content(m_answers.front().second, "application/json");
            m_answers.pop_front();
        });
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop() that comes before the server runs would have no effect, and the join in
        // TearDown() would then not return.
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
        // The web root is set by hand on a fresh manager, so these tests need no configuration
        // request. The system picks the port, which is why the root can only be built after the
        // bind.
        ConfigureManager::destroyInstance();
        ConfigureManager::getInstance()->setWebApiRoot("http://127.0.0.1:" + std::to_string(port));
        // Deleting the instance and clearing the pointer keeps the login status of one test out of
        // the next.
        delete RVIDManager::instance;
        RVIDManager::instance = nullptr;
        clearStore();
    }

    void TearDown() override
    {
        // Stopping the server makes listen_after_bind() return, which lets the thread be joined.
        // Both must happen before the mutex and the queues that the handler uses are destroyed.
        m_server.stop();
        m_thread.join();
        clearStore();
        ConfigureManager::destroyInstance();
        PopupTest::TearDown();
    }

    // Runs before and after each test, so that a remembered account neither enters a test nor
    // outlives it.
    static void clearStore()
    {
        for (const std::string_view key : {RVIDManager::kKeyOpenId, RVIDManager::kKeyAccountName}) {
            engine::UserDefault::getInstance().deleteValueForKey(key);
        }
    }

    // Queue the reply before the request goes out: the service doesn't wait for one and answers
    // 404 when the queue is empty.
    void answer(int status, std::string body)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.emplace_back(status, std::move(body));
    }

    // Returns a copy made under the lock, because the server's thread may still add paths.
    std::vector<std::string> paths()
    {
        const std::lock_guard lock(m_mutex);
        return m_paths;
    }

    // Handles main-thread messages until the condition holds or the time is up. The condition is
    // checked once more at the end, so one met in the very last round still counts.
    template <class Condition>
    bool deliverUntil(Condition done)
    {
        // A bound on the wait only; a loaded machine answers slowly.
        const auto deadline = std::chrono::steady_clock::now() + kReplyPatience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Nothing was waiting, so the thread gives way to the server and the request instead
            // of spinning at full speed.
            if (engine::mainThreadQueue().drain() == 0) {
                std::this_thread::yield();
            }
            // No frame loop runs here to empty the pool, so each round does it. Objects that only
            // the pool still holds are released at this point.
            engine::AutoreleasePool::current().clear();
        }
        return done();
    }

    /// The message panel on top of the stack, once a reply has put one there.
    YesNoPanel* waitForPanel()
    {
        // Stays null when time runs out or the top view is of another type, so callers must check
        // the result before using it.
        YesNoPanel* panel = nullptr;
        deliverUntil([&] {
            panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
            return panel != nullptr;
        });
        return panel;
    }

private:
    // The server's thread and the test thread share m_answers and m_paths, and both take m_mutex
    // to reach them.
    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<std::pair<int, std::string>> m_answers;
    std::vector<std::string> m_paths;
};

TEST_F(AccountServicePanels, AFailedQuickLoginShowsWhyAndKeepsNothing)
{
    struct Case {
        int status;
        const char* body;
        const char* shown;
    };
    // A failing HTTP status and a non-zero code count as refusals. Text that isn't JSON, an empty
    // content list and a record without its secret, openid and name count as unreadable, even with
    // status 200 and code 0.
    const Case cases[] = {
        {503, "", "The account service refused."},
        {200, R"({"code":7})", "The account service refused."},
        {200, "not a reply", "The account service's answer was unreadable."},
        {200, R"({"code":0,"content":[]})", "The account service's answer was unreadable."},
        {200, R"({"code":0,"content":[{"server":"127.0.0.1","uid":"u5"}]})",
         "The account service's answer was unreadable."},
    };
    // One manager goes through all the cases, so a failed login must also leave it able to send
    // the next.
    RVIDManager* manager = RVIDManager::getInstance();
    for (const Case& c : cases) {
        answer(c.status, c.body);
        manager->_quicklogin();
        YesNoPanel* panel = waitForPanel();
        ASSERT_NE(panel, nullptr) << c.body;
        EXPECT_EQ(panel->getMessageLabel()->getString(), c.shown) << c.status << " " << c.body;
        EXPECT_EQ(manager->loginStatus, rvid_status::kUndecided) << c.body;
        EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "") << c.body;
        // Without this, waitForPanel() would return at once with the panel of the previous case.
        popups().removeAllPopupView();
    }
}

TEST_F(AccountServicePanels, ABusyServiceOffersToSignInAgainWithTheSameAccount)
{
    // The replies are used in order: the first request meets the busy code 4002, the second one
    // succeeds.
    answer(200, R"({"code":4002})");
    answer(200, kSignIn);
    RVIDManager* manager = RVIDManager::getInstance();
    std::vector<int> results;
    manager->_openIDlogin("open-5", [&](RV_LOGIN_RESULT result) { results.push_back(result); });
    YesNoPanel* panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "The account service is busy.");
    EXPECT_TRUE(results.empty()) << "no answer until a sign-in succeeds";
    EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "");
    ASSERT_NE(panel->getYesCallback(), nullptr);

    // Runs the button's action directly, as a tap would. It sends the second request, which takes
    // the queued success.
    panel->getYesCallback()->execute();
    ASSERT_TRUE(deliverUntil([&] { return !results.empty(); }));
    // The callback ran once, with 0 for success; the busy reply added no result of its own.
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "open-5");
    EXPECT_EQ(paths(), (std::vector<std::string>{"/mix/login", "/mix/login"}));
}

} // namespace
} // namespace testing_popup
