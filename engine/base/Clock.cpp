/*
 * Reads real time from the standard clocks and holds the one installed clock, which get hands out
 * and set replaces.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

double Clock::wallSeconds() const
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double Clock::monotonicSeconds() const
{
    // Fixed by the first call, which therefore answers about zero; later calls count from it.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {
std::unique_ptr<Clock>& installed()
{
    static std::unique_ptr<Clock> clock = std::make_unique<Clock>();
    return clock;
}
} // namespace

Clock& Clock::get()
{
    return *installed();
}

void Clock::set(std::unique_ptr<Clock> clock)
{
    // The previous clock is destroyed here, so a reference kept from an earlier get must not be
    // used afterwards.
    installed() = clock ? std::move(clock) : std::make_unique<Clock>();
}

} // namespace engine
