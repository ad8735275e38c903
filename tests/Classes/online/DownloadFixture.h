// A fresh writable folder, the sandbox's download servers and binding service, and a Java side that answers the
// device's free-space question, for the tests of the online services.
#pragma once

#include "Ext/RVDevice.h"

#include "engine/base/MessageThread.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "sandbox/Rules.h"
#include "sandbox/Server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace online_testing {

/// Answers the free-space question as told; everything else is unknown.
class SpaceAnswer : public engine::JavaBridge {
public:
    std::optional<Value> callStatic(const std::string& classPath, const std::string& method, const std::string&,
                                    const std::vector<Value>&) override
    {
        if (classPath == RVDevice::kDeviceClass && method == "hasEnoughSpace")
            return Value(*m_enough);
        if (classPath == RVDevice::kDeviceClass && method == "getUid")
            return Value(std::string("device-1"));
        return std::nullopt;
    }
    std::shared_ptr<bool> m_enough = std::make_shared<bool>(true);
};

class LaunchOptions : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test runs in a process of its own: the settings store and the singletons start in this folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "rv-online-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_writable = m_root / "home";
        std::filesystem::create_directories(m_writable);
        engine::FileUtils::getInstance().setWritablePath(m_writable.string());
        m_server.start();
        m_app.setLaunchOption("packageUrl", m_server.httpUrl());
        m_app.setLaunchOption("packUrl", m_server.httpUrl() + "/dmonster/");
        m_app.setLaunchOption("bindServiceUrl", m_server.httpUrl());
        auto bridge = std::make_unique<SpaceAnswer>();
        m_enough = bridge->m_enough;
        engine::JavaBridge::set(std::move(bridge));
    }

    void TearDown() override
    {
        engine::JavaBridge::set(nullptr);
        m_server.stop();
        // The settings store writes what changed when the process ends: it would make the folder again.
        engine::UserDefault::getInstance().flush();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    std::string writable() const { return engine::FileUtils::getInstance().getWritablePath(); }
    std::string url(const std::string& path) const { return m_server.httpUrl() + path; }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /// The bytes that the sandbox serves at a path.
    std::string fetch(const std::string& path) const
    {
        const std::filesystem::path file = m_root / "fetched.zip";
        EXPECT_TRUE(engine::HttpClient::downloadToFile(url(path), file.string()));
        return read(file);
    }

    /// Runs what the workers hand to the main thread and the schedules of that many stepped seconds.
    static void step(float seconds)
    {
        engine::mainThreadQueue().drain();
        engine::Director::getInstance().getScheduler().update(seconds);
    }
    /// Runs the schedules until the condition holds, waiting for a worker's hand-over while `working` says one runs.
    template <class Condition, class Working>
    static bool settle(Condition done, Working working)
    {
        constexpr int kMostRounds = 40;
        for (int i = 0; i < kMostRounds && !done(); ++i) {
            // Each wait is bounded: a worker may post its last message just before it says it has stopped.
            constexpr std::chrono::milliseconds kHandOver{50};
            while (engine::mainThreadQueue().pending() == 0 && working())
                engine::mainThreadQueue().waitAndHandleOne(kHandOver);
            step(1.0F);
        }
        return done();
    }

    LaunchOptions m_app;
    /// Hand-made answers of the paths below "/handmade", for replies the sandbox never gives.
    std::shared_ptr<std::map<std::string, std::string>> m_canned =
        std::make_shared<std::map<std::string, std::string>>();
    /// The fields of the last request to a hand-made path, as the service read them.
    std::shared_ptr<std::map<std::string, std::string>> m_lastFields =
        std::make_shared<std::map<std::string, std::string>>();
    sandbox::Server m_server{
        sandbox::Options{.moreRules = [canned = m_canned, last = m_lastFields](sandbox::Rules& rules) {
            rules.http("POST", "/handmade/*", [canned, last](sandbox::HttpContext&, const sandbox::HttpRequest& req) {
                *last = req.fields;
                const auto found = canned->find(req.path);
                return found == canned->end() ? sandbox::HttpReply{404, "{}"} : sandbox::HttpReply{200, found->second};
            });
        }}};
    std::filesystem::path m_root;
    std::filesystem::path m_writable;
    std::shared_ptr<bool> m_enough;
};

} // namespace online_testing
