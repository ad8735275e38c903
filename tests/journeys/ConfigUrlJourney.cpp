// The game against services in another process: `ravenmoor-sandbox` on free ports, and the game headless with
// --config-url, in real time. The sandbox writes what it received when it stops; the order is the same as on the
// built-in sandbox.
#include "support/Journey.h"

#include "host/Driver.h"
#include "host/Options.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "BuildSettings.h"
#include "DceInit.pb.h"
#include "DceVersion.pb.h"
#include "MessageTable.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; the spawned sandbox gets the test's own
// environment through it.
extern char** environ;

namespace journey {
namespace {

namespace fs = std::filesystem;

/// The sandbox as a process of its own, stopped (and waited for) at the end.
class SandboxProcess {
public:
    SandboxProcess() = default;
    // A copy would hold the same process id, and both objects would signal and wait for one child.
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;
    // A failed ASSERT returns from the test early, and this still ends the child. After an
    // explicit stop() it does nothing, because m_pid is -1 again.
    ~SandboxProcess() { stop(); }

    /// Starts it; the configuration URL it prints, or empty (with `error`) when it did not start.
    std::string start(const fs::path& program, const std::vector<std::string>& arguments, std::string& error)
    {
        int out[2] = {-1, -1};
        // Close-on-exec keeps both pipe ends out of the child; only the duplicate made on its
        // standard output survives the exec.
        if (pipe2(out, O_CLOEXEC) != 0) {
            error = "no pipe";
            return {};
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // `all` owns the characters that argv points into, so it must stay unchanged until the
        // spawn has returned.
        std::vector<std::string> all = {program.string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this end open, the read below would never see end of file if the
        // child exited without printing.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            // A failed spawn leaves the id unspecified, and stop() must not signal a stranger.
            m_pid = -1;
            error = "cannot start " + program.string();
            return {};
        }
        // The first line names the configuration URL: "sandbox: configuration URL http://..., game server ...".
        std::string line;
        constexpr int kStartTimeoutMs = 30000;
        pollfd wait{out[0], POLLIN, 0};
        // The line may arrive in pieces, so reading goes on until a newline, end of file, an
        // error, or 30 seconds without output. The timeout starts anew for each piece.
        while (line.find('\n') == std::string::npos && poll(&wait, 1, kStartTimeoutMs) > 0) {
            char buffer[256];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<size_t>(got));
        }
        close(out[0]);
        constexpr std::string_view kPrefix = "configuration URL ";
        const size_t from = line.find(kPrefix);
        // When the prefix is missing, `from` is npos and this search finds nothing either, so both
        // cases end in the error below. The child is still running then, and the destructor stops
        // it.
        const size_t to = line.find(',', from);
        if (from == std::string::npos || to == std::string::npos) {
            error = "the sandbox said: " + line;
            return {};
        }
        // With "sandbox: " in front, the 18-character prefix starts at 9 and the URL at 27; a
        // comma at 50 gives a length of 50 - 9 - 18 = 23.
        return line.substr(from + kPrefix.size(), to - from - kPrefix.size());
    }

    /// Interrupts it as a user would and waits for it; its exit status.
    int stop()
    {
        // Covers a child that never started and one already stopped. kill() with 0 or a negative
        // id would address a whole group of processes.
        if (m_pid <= 0)
            return -1;
        kill(m_pid, SIGTERM);
        int status = 0;
        // Returns only when the child has ended, so what it writes while stopping is complete
        // before the caller reads it.
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        // A child ended by the signal itself gives -1, so a result of 0 means that it handled the
        // signal and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
};

// Uses only static helpers of Journey, because the driver can be made only once the sandbox has
// printed its URL.
class ConfigUrlJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scratch =
            fs::temp_directory_path() / ("ravenmoor-ConfigUrlJourney-" + std::to_string(std::random_device()()));
        // The directory must exist first, as an output stream creates the file but not its
        // parents.
        fs::create_directories(m_scratch / "profile");
        // A second start: the opening story is not told again.
        std::ofstream(m_scratch / "profile" / "UserDefault.json") << R"({"played_open_view": true})";
    }
    void TearDown() override
    {
        // The driver goes before the directory that holds its profile.
        m_driver.reset();
        std::error_code ec;
        fs::remove_all(m_scratch, ec);
    }

    fs::path m_scratch;
    std::unique_ptr<host::Driver> m_driver;
};

TEST_F(ConfigUrlJourney, ThePeerInAnotherProcessSeesTheSignInAndTheLoginChainInOrder)
{
    const fs::path program = Journey::buildDir() / "sandbox" / "ravenmoor-sandbox";
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path wireLog = m_scratch / "wire.json";
    SandboxProcess sandbox;
    std::string error;
    // Port 0 leaves the choice of free ports to the sandbox, which is why the URL has to be read
    // from its output.
    const std::string url =
        sandbox.start(program,
                      {"--port", "0", "--http-port", "0", "--profile", (m_scratch / "sandbox").string(), "--content",
                       Journey::contentDir(), "--credential", std::string(build_settings::kCredential), "--wire-log",
                       wireLog.string()},
                      error);
    ASSERT_FALSE(url.empty()) << error;

    host::Options options;
    options.headless = true;
    options.profileDir = (m_scratch / "profile").string();
    options.contentDir = Journey::contentDir();
    options.configUrl = url;
    m_driver = std::make_unique<host::Driver>(options);
    ASSERT_TRUE(m_driver->start()) << m_driver->error();
    ASSERT_FALSE(m_driver->isStepped());

    constexpr double kUntilSignedInSeconds = 90;
    // The socket alone is not enough: the initial data must have been taken in as well.
    ASSERT_TRUE(m_driver->runUntil(
        [] { return WorldData::shared()->isInitFinished && NetManager::getInstance()->isSocketConnected(); },
        kUntilSignedInSeconds));
    // Long enough for a heartbeat after the snapshot.
    constexpr double kHeartbeatSeconds = NetManager::kHeartbeatInterval + 3;
    m_driver->wait(kHeartbeatSeconds);
    // The order matters: the game ends first, then the sandbox stops and writes its log, and only
    // then is the log read.
    m_driver.reset();
    ASSERT_EQ(sandbox.stop(), 0);

    std::ifstream in(wireLog);
    // With exceptions off, a missing or broken log yields a discarded value, which the array check
    // below reports.
    const nlohmann::json events = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(events.is_array()) << wireLog;
    std::vector<std::string> seen;
    // Reduces each event to one text: an HTTP call to its path, a message to its id. The version
    // message also carries its sequence number, which the expected list wants to be 0.
    for (const nlohmann::json& event : events) {
        const std::string kind = event.value("kind", "");
        if (kind == "http")
            seen.push_back(event.value("path", ""));
        else if (kind == "authentication")
            seen.push_back("authentication");
        else if (event.value("id", 0) == kMessageId<DceVersion>)
            seen.push_back(fmt::format("{} #{}", kMessageId<DceVersion>, event.value("sequence", -1)));
        else
            seen.push_back(std::to_string(event.value("id", 0)));
    }
    const std::vector<std::string> expected = {
        "/version",
        "/mix/login",
        "authentication",
        fmt::format("{} #0", kMessageId<DceVersion>),
        fmt::format("{}", kMessageId<DceInit>),
    };
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(seen.size(), expected.size()) << testing::PrintToString(seen);
    // Only the first five entries are compared; what follows the login chain may vary.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + expected.size()), expected)
        << testing::PrintToString(seen);
    // Searching behind the login chain shows that the heartbeat came after the snapshot.
    const auto heartbeat =
        std::find(seen.begin() + expected.size(), seen.end(), std::to_string(NetManager::kHeartbeatRequestId));
    EXPECT_NE(heartbeat, seen.end()) << testing::PrintToString(seen);
}

} // namespace
} // namespace journey
