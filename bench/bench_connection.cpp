// What an idle game-server connection costs: with nothing to send or receive, its I/O thread must sleep. The
// promise: under 1% of one core.
#include "Report.h"

#include "net/NetManager.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr double kPromisedShare = 0.01;
constexpr auto kIdleSpell = std::chrono::seconds(1);
constexpr int kPatienceMs = 10'000;

// Counts the CPU time of all the threads of the process, so work done on the connection's own
// thread shows up although the caller only sleeps.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// A server that accepts the connection, reads what comes and says nothing.
class SilentServer {
public:
    SilentServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, so bind takes any free one. getsockname then writes the chosen port
        // back into the same struct, in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        // The link is -1 until a client has been accepted, so a server that nobody reached closes
        // its listener only.
        if (m_link >= 0) {
            ::close(m_link);
        }
        ::close(m_listener);
    }
    // A copy would close the same descriptors a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string port() const { return std::to_string(m_port); }

    /// Takes the connection and its authentication line.
    bool acceptAndRead()
    {
        // Both waits end after ten seconds, so a client that never connects or never writes gives
        // false instead of a hang.
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kPatienceMs) <= 0) {
            return false;
        }
        m_link = ::accept(m_listener, nullptr, nullptr);
        pollfd reading{m_link, POLLIN, 0};
        char bytes[256];
        // A peer that closes also wakes poll, but recv then returns 0, so only real bytes count as
        // success. They are read and dropped.
        return ::poll(&reading, 1, kPatienceMs) > 0 && ::recv(m_link, bytes, sizeof bytes, 0) > 0;
    }

private:
    int m_listener = -1;
    int m_link = -1;
    uint16_t m_port = 0;
};

// Set by each iteration and read by main once the benchmarks have run, so the last spell is the
// one reported.
double g_idleShare = 0;

/// The share of a core that the process uses while the calling thread sleeps for the spell.
double idleShare()
{
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kIdleSpell);
    // The sleep may overrun, so the share is taken over the measured time: 5 ms of CPU in 1.0 s
    // gives 0.005, or 0.5%.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    return (processCpuSeconds() - cpuBefore) / wall;
}

void IdleConnection(benchmark::State& state)
{
    SilentServer server;
    NetManager* net = NetManager::getInstance();
    net->SetUerLoginIdStr("1");
    net->StartConnect("127.0.0.1", server.port());
    // Once the first bytes have arrived, the connecting and the greeting are past, and the spells
    // below measure a quiet link.
    if (!server.acceptAndRead()) {
        state.SkipWithError("the connection was not made");
        return;
    }
    for (auto _ : state) {
        g_idleShare = idleShare();
    }
    state.counters["core_percent"] = g_idleShare * 100;
    net->CloseConnect();
}
// Each iteration sleeps a whole spell. The count is fixed, because a loop that uses hardly any CPU
// would otherwise be repeated many times over.
BENCHMARK(IdleConnection)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::readGateFlag(argc, argv);
    if (bench::gateRun()) {
        std::printf("every figure of this benchmark is a time; the gate states none\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // The baseline: the same process, idle with no connection.
    const double unconnected = idleShare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr double kPercent = 100;
    // The share becomes a percentage, 0.01 * 100 = 1, and the row's result decides the exit
    // status.
    const bool kept = bench::row("connection: idle, share of a core", g_idleShare * kPercent, "%",
                                 bench::Target::below(kPromisedShare * kPercent), unconnected * kPercent);
    return kept ? 0 : 1;
}
