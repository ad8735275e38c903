// A content folder of its own for each test, the Java side as a recorder, and the table wrapper as the builder
// writes it.
#pragma once

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDigest.h"
#include "controller/regional/RegionalController.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "engine/base/Base64.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentGaps.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_content {

/// The wrapped form of a table's XML text.
inline std::string wrapTable(const std::string& xml)
{
    const std::string body = engine::base64::encode(xml);
    return "AesEncrypt" + body + rvdigest::md5Hex(std::string_view(body).substr(0, body.size() / 2));
}

/// Answers the Java calls it was told about and records every call.
class RecordingJavaBridge : public engine::JavaBridge {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<Value> arguments;
    };

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const std::vector<Value>& arguments) override
    {
        calls.push_back({classPath, method, signature, arguments});
        const auto found = answers.find(classPath + "." + method);
        if (found == answers.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::vector<Call> callsOf(const std::string& method) const
    {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::map<std::string, Value> answers;
    std::vector<Call> calls;
};

/// A fresh folder as the only search path and as the writable folder; the Java side records.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root =
            std::filesystem::temp_directory_path() / ("rv-content-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "xmlData");
        std::filesystem::create_directories(root / "regional");
        std::filesystem::create_directories(root / "writable" / "data");
        // Time moves only when the test moves it: a test that reads the clock twice (a deadline set, then the
        // window's count-down read) must not see a second turn over in between on a loaded machine.
        auto stepped = std::make_unique<engine::SteppedClock>();
        stepped->setFrameStep(0);
        engine::Clock::set(std::move(stepped));
        // What an earlier test's content left behind is not this test's.
        engine::ContentGaps::clear();
        engine::FileUtils::getInstance().setSearchPaths({root.string()});
        engine::FileUtils::getInstance().setWritablePath((root / "writable").string());
        auto recorder = std::make_unique<RecordingJavaBridge>();
        java = recorder.get();
        engine::JavaBridge::set(std::move(recorder));
    }

    void TearDown() override
    {
        engine::JavaBridge::set(nullptr);
        engine::Clock::set(nullptr);
        // The settings store writes what changed when the process ends: it would make the folder again.
        engine::UserDefault::getInstance().flush();
        std::filesystem::remove_all(root);
    }

    void writeFile(const std::filesystem::path& relative, const std::string& bytes)
    {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    /// A wrapped table in the packaged folder.
    void writeTable(const std::string& name, const std::string& xml)
    {
        writeFile("xmlData/" + name + ".xml", wrapTable(xml));
    }
    /// A wrapped table in the data folder of the writable path.
    void writeDownloadedTable(const std::string& name, const std::string& xml)
    {
        writeFile("writable/data/" + name + ".xml", wrapTable(xml));
    }

    /// Starts the language tables and runs frames until every configuration table is read.
    void loadTables();

    std::filesystem::path root;
    RecordingJavaBridge* java = nullptr;
};

inline void ContentTest::loadTables()
{
    // The controller lives for the whole process: the load is started again for this test's own folder.
    RegionalController::shared()->init();
    // One table a frame, and a frame to end the load.
    for (size_t frame = 0; frame <= RVConfigAnalyzer::kTableNames.size(); ++frame) {
        engine::Director::getInstance().getScheduler().update(1.0F / 60);
    }
}

} // namespace testing_content
