// The engine's log: one line per call, to stderr or to a sink that tests install.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view text);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

using LogSink = std::function<void(LogLevel, std::string_view)>;
/// Replaces the output; an empty sink restores stderr. Answers the previous sink.
LogSink setLogSink(LogSink sink);
/// Lines below this level are dropped (default: Info).
void setLogLevel(LogLevel level);

} // namespace engine
