// The sandbox killed without warning while it serves the download servers' archives, as the tests kill the game and
// the downloads beside it: whatever it was making at that moment, its temporary folder stays as it found it.
#include "kills/Process.h"

#include "BuildSettings.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kills {
namespace {

namespace fs = std::filesystem;

constexpr double kSandboxStartSeconds = 30;
/// Rounds of serving and killing: each is a fresh chance to catch an archive half made.
constexpr int kRounds = 10;
/// Archives each round serves before the kill, at the least.
constexpr int kServedBeforeKill = 40;
constexpr int kClients = 8;

fs::path buildDir()
{
    if (const char* build = std::getenv("RV_BUILD_DIR"); build && *build)
        return build;
    return RV_TEST_BUILD_DIR;
}

/// Every entry of the folder, one a line, or empty.
std::string entriesOf(const fs::path& folder)
{
    std::string listed;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        listed += "    " + it->path().lexically_relative(folder).string() + "\n";
    return listed;
}

TEST(SandboxArchiveKills, KilledWhileItServesArchivesTheSandboxLeavesNothingInItsTemporaryFolder)
{
    const testing_support::ScratchFolder scratch("ravenmoor-archive-kills");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path temporary = scratch.path() / "tmp";
    fs::create_directories(temporary);
    // The sprite packs, the content package and the resource update, whole and cut off.
    const std::vector<std::string> paths = {"/dmonster/mon1_android.zip", "/wzul/lua/lua_1.zip",
                                            "/packages/RV_1.0.1_en.zip", "/cut/dmonster/dynamic_android.zip"};

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {} of {}", round + 1, kRounds));
        Process sandbox;
        Process::Limits limits;
        limits.environment = {"TMPDIR=" + temporary.string()};
        const fs::path build = buildDir();
        ASSERT_TRUE(
            sandbox.start({(build / "sandbox" / "ravenmoor-sandbox").string(), "--port", "0", "--http-port", "0",
                           "--profile", (scratch.path() / "sandbox").string(), "--content",
                           (build / "content").string(), "--credential", std::string(build_settings::kCredential)},
                          limits));
        ASSERT_TRUE(sandbox.waitForOutput("configuration URL ", kSandboxStartSeconds)) << sandbox.output();
        const std::string output = sandbox.output();
        constexpr std::string_view kPrefix = "configuration URL ";
        const size_t from = output.find(kPrefix) + kPrefix.size();
        const std::string url = output.substr(from, output.find(',', from) - from);

        std::atomic<bool> stop = false;
        std::atomic<int> served = 0;
        std::vector<std::thread> clients;
        for (int client = 0; client < kClients; ++client) {
            clients.emplace_back([&, client] {
                httplib::Client http(url);
                http.set_connection_timeout(2);
                http.set_read_timeout(2);
                for (size_t next = static_cast<size_t>(client); !stop; ++next) {
                    const auto reply = http.Get(paths[next % paths.size()]);
                    if (reply && reply->status == 200)
                        ++served;
                }
            });
        }
        // Served back to back, an archive is nearly always being made: the kill comes in the middle of one.
        while (served < kServedBeforeKill && sandbox.running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool wasServing = sandbox.running();
        sandbox.killHard();
        stop = true;
        for (std::thread& client : clients)
            client.join();
        ASSERT_TRUE(wasServing) << "the sandbox ended before the kill:\n" << sandbox.output();
        ASSERT_EQ(entriesOf(temporary), "") << "the killed sandbox left the above in its temporary folder";
    }
}

} // namespace
} // namespace kills
