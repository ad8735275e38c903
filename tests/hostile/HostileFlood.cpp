#include "hostile/HostileFlood.h"

#include "host/Driver.h"
#include "net/NetManager.h"
#include "sandbox/Server.h"

#include <fmt/format.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define RV_HOSTILE_DEATH_CALLBACK 1
#endif
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

/// A report of undefined behaviour shows where it was reached from, as the handler of a message is several calls deep.
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

namespace hostile {

namespace {

using sandbox::hostile::SentFrame;
using sandbox::hostile::Shot;

/// How many of the last messages a report of a crash or hang names.
constexpr size_t kRecentKept = 12;
/// How many frames that the sandbox sent are kept for replays.
constexpr size_t kSentKept = 256;
/// A frame over the link is kept small: the link carries it whole into the game's receive buffer.
constexpr size_t kWireBodyMax = 64 * 1024;
/// How often the watchdog looks at the last frame's time.
constexpr int kWatchPollMs = 500;

Flood* g_active = nullptr;

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint64_t numberFrom(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

} // namespace

FloodSettings Flood::fromEnvironment(FloodSettings defaults)
{
    defaults.seed = numberFrom("RV_HOSTILE_SEED", defaults.seed);
    defaults.messages = numberFrom("RV_HOSTILE_MESSAGES", defaults.messages);
    defaults.perFrame = static_cast<int>(numberFrom("RV_HOSTILE_PER_FRAME", static_cast<uint64_t>(defaults.perFrame)));
    defaults.disruptiveOdds = numberFrom("RV_HOSTILE_DISRUPTIVE_ODDS", defaults.disruptiveOdds);
    return defaults;
}

size_t Flood::residentMb()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

Flood::Flood(host::Driver& driver, FloodSettings settings, std::function<bool()> keepState)
    : m_driver(driver), m_settings(settings), m_keepState(std::move(keepState)),
      m_forge(settings.seed, settings.disruptiveOdds)
{
    m_recent.resize(kRecentKept);
    m_driver.server()->tapSentFrames([this](uint16_t id, uint32_t index, std::string_view body) {
        std::lock_guard lock(m_sentMutex);
        SentFrame frame{id, index, std::string(body)};
        if (m_sent.size() < kSentKept) {
            m_sent.push_back(std::move(frame));
        } else {
            m_sent[m_sentNext] = std::move(frame);
            m_sentNext = (m_sentNext + 1) % kSentKept;
        }
    });
    g_active = this;
#ifdef RV_HOSTILE_DEATH_CALLBACK
    // A sanitizer's report ends with the messages that led to it.
    __sanitizer_set_death_callback(&Flood::onDeath);
#endif
    m_beatMs = steadyMs();
    m_watchdog = std::thread([this] { watch(); });
}

Flood::~Flood()
{
    m_stop = true;
    m_watchdog.join();
#ifdef RV_HOSTILE_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    g_active = nullptr;
    if (sandbox::Server* server = m_driver.server()) {
        server->tapSentFrames({});
    }
}

void Flood::onDeath()
{
    if (g_active != nullptr) {
        const std::string report = g_active->recentReport();
        std::fputs(report.c_str(), stderr);
    }
}

void Flood::remember(const Shot& shot, uint64_t number)
{
    std::lock_guard lock(m_recentMutex);
    m_recent[m_recentNext] = {number, shot};
    m_recentNext = (m_recentNext + 1) % kRecentKept;
}

std::string Flood::recentReport() const
{
    std::unique_lock lock(m_recentMutex, std::try_to_lock);
    std::string out = fmt::format("hostile server: seed {} (RV_HOSTILE_SEED={}); the last messages, oldest first:\n",
                                  m_settings.seed, m_settings.seed);
    if (!lock) {
        return out + "  (being written)\n";
    }
    for (size_t i = 0; i < kRecentKept; ++i) {
        const auto& [number, shot] = m_recent[(m_recentNext + i) % kRecentKept];
        if (number != 0) {
            out += "  " + shot.describe(number) + "\n";
        }
    }
    return out;
}

void Flood::watch()
{
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kWatchPollMs));
        const double quiet = static_cast<double>(steadyMs() - m_beatMs.load()) / 1000.0;
        if (quiet > m_settings.hangSeconds) {
            const std::string report =
                fmt::format("hostile server: no frame for {:.0f} s: the game hangs\n", quiet) + recentReport();
            std::fputs(report.c_str(), stderr);
            std::fflush(stderr);
            std::abort();
        }
    }
}

void Flood::frame()
{
    const int64_t start = steadyMs();
    m_driver.frame();
    const double seconds = static_cast<double>(steadyMs() - start) / 1000.0;
    m_beatMs = steadyMs();
    if (seconds > m_settings.frameBoundSeconds) {
        m_faults.push_back(fmt::format("a frame took {:.1f} s\n", seconds) + recentReport());
    }
}

void Flood::deliver(const Shot& shot, uint64_t number)
{
    remember(shot, number);
    const bool byWire = m_settings.wireEvery > 0 && number % static_cast<uint64_t>(m_settings.wireEvery) == 0 &&
                        shot.body.size() <= kWireBodyMax;
    if (byWire) {
        m_driver.server()->pushFrame(shot.id, shot.index, shot.body);
        ++m_figures.byWire;
        return;
    }
    // What the connection hands the game for a frame: id, index, length field (body + 6) and body.
    constexpr unsigned int kHeaderAfterLength = 6;
    std::string body = shot.body;
    const int64_t start = steadyMs();
    NetManager::getInstance()->HandMessage(shot.id, static_cast<int>(shot.index),
                                           static_cast<unsigned int>(body.size()) + kHeaderAfterLength, body);
    const double seconds = static_cast<double>(steadyMs() - start) / 1000.0;
    m_beatMs = steadyMs();
    if (seconds > m_settings.messageBoundSeconds) {
        m_faults.push_back(fmt::format("seed {}: {} took {:.1f} s", m_settings.seed, shot.describe(number), seconds));
    }
}

std::vector<std::string> Flood::run()
{
    const int64_t start = steadyMs();
    std::set<uint16_t> ids;
    std::vector<uint32_t> asked;
    std::vector<SentFrame> sent;
    uint64_t number = 0;
    int frames = 0;
    bool left = false;
    while (number < m_settings.messages && m_faults.empty()) {
        // The keeper comes now and then, and at once when the game has left the state (a logout, a kick, a move to
        // another server): it signs in again and goes back.
        if (frames % m_settings.keepEvery == 0 || left) {
            left = false;
            ++m_figures.keeps;
            // A new sign-in runs its own frames, each within the keeper's bounds of game time.
            m_beatMs = steadyMs();
            const bool kept = m_keepState();
            m_beatMs = steadyMs();
            if (!kept) {
                m_lostState = true;
                break;
            }
            asked.clear();
            for (const sandbox::ReceivedRequest& request : m_driver.server()->requests()) {
                asked.push_back(request.sequence);
            }
            std::lock_guard lock(m_sentMutex);
            sent = m_sent;
            m_figures.peakResidentMb = std::max(m_figures.peakResidentMb, residentMb());
            if (m_figures.peakResidentMb > m_settings.residentLimitMb) {
                m_faults.push_back(
                    fmt::format("the resident size reached {} MB\n{}", m_figures.peakResidentMb, recentReport()));
                break;
            }
        }
        for (int i = 0; i < m_settings.perFrame && number < m_settings.messages; ++i) {
            // A closed link hands the game nothing more: what the batch still holds would have come over a session
            // that has ended (a logout, a kick or a refused sign-in closes it, whether its message came straight or
            // over the link). The batch stops there, and the keeper looks before the next.
            if (!NetManager::getInstance()->isSocketConnected()) {
                ++m_figures.cutBatches;
                left = true;
                m_leftStateAfter = recentReport();
                break;
            }
            const Shot shot =
                number < m_settings.opening.size() ? m_settings.opening[number] : m_forge.next(asked, sent);
            ids.insert(shot.id);
            deliver(shot, ++number);
        }
        frame();
        ++frames;
        if (!left && m_inState && !m_inState()) {
            left = true;
            m_leftStateAfter = recentReport();
        }
    }
    // What is still on its way over the link arrives, one message a frame.
    for (int i = 0; i < m_settings.perFrame * 4 && m_faults.empty(); ++i) {
        frame();
    }
    m_figures.messages = number;
    m_figures.ids = ids.size();
    m_figures.seconds = static_cast<double>(steadyMs() - start) / 1000.0;
    m_figures.peakResidentMb = std::max(m_figures.peakResidentMb, residentMb());
    return m_faults;
}

} // namespace hostile
