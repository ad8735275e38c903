// A loopback web service, a recording Java side and a fresh configuration and platform bridge for each test.
#pragma once

#include "controller/online/ConfigureManager.h"
#include "sdk/SDKManager.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/base/MessageThread.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace online_testing {

/// Answers the Java calls it was told about and records every call.
class JavaRecorder : public engine::JavaBridge {
public:
    // Holds the method name without its class, so calls to methods of the same name in two classes
    // look alike.
    struct Call {
        std::string method;
        std::vector<Value> arguments;
    };
    // A method without a prepared answer returns nullopt and is not recorded, so a test must call
    // answerJava() for each call it wants to count. The signature plays no part in the lookup.
    std::optional<Value> callStatic(const std::string& classPath, const std::string& method, const std::string&,
                                    const std::vector<Value>& arguments) override
    {
        const auto found = m_answers->find(classPath + "." + method);
        if (found == m_answers->end())
            return std::nullopt;
        m_calls->push_back({method, arguments});
        return found->second;
    }
    // Both containers are shared because the bridge takes ownership of the recorder. The fixture
    // keeps its own references, through which it adds answers and reads calls later.
    std::shared_ptr<std::map<std::string, Value>> m_answers = std::make_shared<std::map<std::string, Value>>();
    std::shared_ptr<std::vector<Call>> m_calls = std::make_shared<std::vector<Call>>();
};

/// The launch option "configUrl" comes from the program's delegate.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

/// One request the service received.
struct Received {
    // The path is the one given to serve(), the form holds the decoded fields, and the body keeps
    // the text as it was sent. A test can thus check values in the form and the raw spelling in
    // the body.
    std::string path;
    std::multimap<std::string, std::string> form;
    std::string body;
};

// The service runs on its own thread and records requests there, while replies are handled on the
// test's thread when it runs the main-thread queue. Requests pass between the two through
// m_received, under m_mutex.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system picks a free port. It must be known before url() is used below.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop before the server runs would be lost, and the join would wait for ever.
        while (!m_server.is_running())
            std::this_thread::yield();
        m_app.setLaunchOption("configUrl", url(""));
        auto recorder = std::make_unique<JavaRecorder>();
        // The references are taken before the recorder is moved into the bridge, after which the
        // local pointer is empty.
        m_answers = recorder->m_answers;
        m_calls = recorder->m_calls;
        engine::JavaBridge::set(std::move(recorder));
        // By default the tests run as the desktop edition. A test that wants another edition
        // changes this answer and builds the bridge anew.
        answerJava("com/Brambleton/SDK/SDKManager.getPackageName", std::string("com.brambleton.ravenmoor.desktop"));
        // An empty value still counts as an answer. Without it the call would return nullopt and
        // javaCalls() would not see it.
        answerJava("com/Brambleton/SDK/SDKManager.login", engine::JavaBridge::Value());
        answerJava("com/Brambleton/SDK/SDKManager.logout", engine::JavaBridge::Value());
        answerJava("com/Brambleton/SDK/SDKManager.purchase", engine::JavaBridge::Value());
        answerJava("com/Brambleton/Ravenmoor/RavenmoorActivity.getVersionName", std::string("1.0.0"));
        answerJava("com/Brambleton/qnpushsdk/QNPushHelper.setAccount", engine::JavaBridge::Value());
        clearStore();
        // These go last, so that the managers built by the test find the new address, the new Java
        // side and an empty store.
        ConfigureManager::destroyInstance();
        SDKManager::destroyInstance();
        delete RVIDManager::instance;
        RVIDManager::instance = nullptr;
    }

    void TearDown() override
    {
        // Ends listen_after_bind() so that the thread can be joined. After the join no handler can
        // touch the members.
        m_server.stop();
        m_thread.join();
        // The managers are destroyed while the recorder is still in place, and only then is the
        // bridge taken away.
        ConfigureManager::destroyInstance();
        SDKManager::destroyInstance();
        engine::JavaBridge::set(nullptr);
        clearStore();
    }

    // Removes the sign-in values of both managers, so that a remembered account or login type
    // can't change what the next test does.
    static void clearStore()
    {
        engine::UserDefault& store = engine::UserDefault::getInstance();
        for (const std::string_view key :
             {SDKManager::kKeyUserId, SDKManager::kKeyServer, SDKManager::kKeyPort, SDKManager::kKeyRegion,
              SDKManager::kKeyOpenId, SDKManager::kKeyToken, SDKManager::kKeyLastLoginType, RVIDManager::kKeyOpenId,
              RVIDManager::kKeyAccountName, RVIDManager::kKeyPreStatus})
            store.deleteValueForKey(key);
    }

    // An empty path gives the bare root without a closing slash, to which paths such as /version
    // are added.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Replaces an earlier answer for the same method. The key is the class path, a dot and the
    // method name.
    void answerJava(const std::string& method, engine::JavaBridge::Value value) { (*m_answers)[method] = value; }

    /// Serves `path` with a fixed answer and records what came.
    void serve(const std::string& path, std::string body, int status = 200)
    {
        // The handler outlives this call and runs on the server's thread, so it holds copies of
        // the path, the body and the status.
        m_server.Post(path, [this, path, body, status](const httplib::Request& req, httplib::Response& res) {
            Received got{path, {}, req.body};
            httplib::detail::parse_query_text(req.body, got.form);
            const std::lock_guard lock(m_mutex);
            // Recorded before the reply goes out, so once a test has handled a reply, received()
            // holds its request.
            m_received.push_back(got);
            res.status = status;
            res.set_content(body, "application/json");
        });
    }

    /// Runs the main-thread queue until one reply has been handled.
    static void deliverOne() { engine::mainThreadQueue().waitAndHandleOne(); }
    /// Runs the main-thread queue until the condition holds; a bound keeps a lost reply from hanging the test.
    template <class Condition>
    static bool deliverUntil(Condition done)
    {
        // The bound counts messages, not time. The condition is checked before each one, so if it
        // already holds no message is taken, and once more after the last.
        constexpr int kMostMessages = 50;
        for (int i = 0; i < kMostMessages && !done(); ++i)
            engine::mainThreadQueue().waitAndHandleOne();
        return done();
    }

    // Returns a copy, so a test can go on reading it while the service records more.
    std::vector<Received> received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

    // Counts by method name alone, and only calls that had an answer prepared.
    int javaCalls(const std::string& method) const
    {
        int count = 0;
        for (const JavaRecorder::Call& call : *m_calls)
            count += call.method == method ? 1 : 0;
        return count;
    }

    TestApplication m_app;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Received> m_received;
    // The same map and list that the recorder inside the bridge uses.
    std::shared_ptr<std::map<std::string, engine::JavaBridge::Value>> m_answers;
    std::shared_ptr<std::vector<JavaRecorder::Call>> m_calls;
};

} // namespace online_testing
