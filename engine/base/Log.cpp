/*
 * Filters each line by level and hands it to the installed sink, or else to stderr; one mutex
 * guards level, sink and output, so lines from several threads do not mix.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel level = LogLevel::Info;
};

LogState& state()
{
    static LogState s;
    return s;
}

// Indexed by LogLevel, so the order has to match the enum.
constexpr std::string_view kLevelNames[] = {"debug", "info", "warning", "error"};

} // namespace

void logLine(LogLevel level, std::string_view text)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.level)
        return;
    if (s.sink) {
        // Runs under the lock, so a sink must not log or replace the sink itself.
        s.sink(level, text);
        return;
    }
    const auto name = kLevelNames[static_cast<int>(level)];
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
                 text.data());
}

LogSink setLogSink(LogSink sink)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.sink, std::move(sink));
}

void setLogLevel(LogLevel level)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.level = level;
}

} // namespace engine
