// A fresh source folder and output folder for each test, with helpers to write sources and build them.
#pragma once

#include "tools/content/Builder.h"
#include "tools/content/Files.h"
#include "tools/content/Problems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace content_test {

// A derived fixture that overrides SetUp must call this class's SetUp first, as the folders that
// write() and build() use are named and prepared there.
class ContentTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id together keep tests that run at the same time in separate
        // folders.
        m_root = std::filesystem::temp_directory_path() / (std::string("rvcontent-") + info->test_suite_name() + "-" +
                                                           info->name() + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a run that was cut short could still
        // be there.
        std::filesystem::remove_all(m_root);
        // Only the source folder is made here; the output folder is left to the build.
        std::filesystem::create_directories(source());
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path source() const { return m_root / "src"; }
    std::filesystem::path out() const { return m_root / "out"; }

    void write(const std::string& relative, const std::string& text) const
    {
        // A failed assertion returns from this helper only. The test is marked as failed but its
        // next line still runs.
        ASSERT_TRUE(content::writeFile(source() / relative, text)) << relative;
    }
    std::string built(const std::string& relative) const
    {
        return content::readFile(out() / relative).value_or("<missing>");
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(out() / relative); }

    content::BuildSummary build()
    {
        // The list always belongs to the latest build(), so a test that builds twice must check
        // the first result before the second call.
        problems = content::Problems();
        return content::build(source(), out(), problems);
    }
    /// All problem lines, for failure messages.
    std::string problemText() const
    {
        std::string text;
        for (const content::Problem& problem : problems.list()) {
            text += problem.text() + "\n";
        }
        return text;
    }

    content::Problems problems;

private:
    std::filesystem::path m_root;
};

/// The repository's own content sources.
inline std::filesystem::path repositoryContent()
{
    // The test environment sets this variable at start unless the caller already has; without it
    // the current folder is used.
    const char* dir = std::getenv("RV_SOURCE_DIR");
    return std::filesystem::path(dir ? dir : ".") / "content";
}

} // namespace content_test
