#include "host/EndSignals.h"

#include <atomic>
#include <csignal>

namespace host {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_endSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free flag");

void onEndSignal(int signal)
{
    // Nothing else here: the frame loop does the work.
    g_endSignal.store(signal, std::memory_order_relaxed);
}

} // namespace

void installEndSignals()
{
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of the kind takes its default course, so that a game that no longer winds down
    // can still be stopped. SA_RESTART: a system call that the signal interrupts goes on.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : kEndSignals)
        sigaction(signal, &action, nullptr);
}

int endSignal()
{
    return g_endSignal.load(std::memory_order_relaxed);
}

const char* endSignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace host
