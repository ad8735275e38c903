/*
 * Keeps three process-wide states for background work: a count of live tokens, a gate that holds
 * workers while closed, and an in-order flag that is only stored here. Workers pass an open gate
 * without locking; at a closed one they sleep until it opens or their give-up test answers true.
 */
#include "engine/base/BackgroundWork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

std::atomic<int>& counter()
{
    static std::atomic<int> count{0};
    return count;
}

struct Gate {
    std::atomic<bool> open{true};
    std::mutex mutex;
    std::condition_variable opened;
};

Gate& gate()
{
    static Gate instance;
    return instance;
}

std::atomic<bool>& ordered()
{
    static std::atomic<bool> flag{false};
    return flag;
}

} // namespace

// Counts itself while it lives; the token holds it by shared pointer.
struct BackgroundWork::Token::Held {
    Held() { counter().fetch_add(1); }
    ~Held() { counter().fetch_sub(1); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

BackgroundWork::Token::Token() : m_held(std::make_shared<Held>()) {}

int BackgroundWork::pending()
{
    return counter().load();
}

void BackgroundWork::setGateOpen(bool open)
{
    Gate& g = gate();
    {
        // Under the lock, the change cannot slip between a waiter's check and its sleep.
        std::lock_guard lock(g.mutex);
        g.open = open;
    }
    if (open)
        g.opened.notify_all();
}

void BackgroundWork::waitAtGate(const std::function<bool()>& giveUp)
{
    Gate& g = gate();
    if (g.open)
        return;
    std::unique_lock lock(g.mutex);
    while (!g.open) {
        // Called with the gate's mutex held, so it must not call `setGateOpen`. The short wait
        // repeats it about every millisecond.
        if (giveUp && giveUp())
            return;
        g.opened.wait_for(lock, std::chrono::milliseconds(1));
    }
}

} // namespace engine

namespace engine {

void BackgroundWork::waitAtGateAtMost(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    waitAtGate([until] { return std::chrono::steady_clock::now() >= until; });
}

void BackgroundWork::setInOrder(bool inOrder)
{
    ordered() = inOrder;
}

bool BackgroundWork::inOrder()
{
    return ordered().load();
}

} // namespace engine
