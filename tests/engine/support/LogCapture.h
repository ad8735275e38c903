// Collects the engine's log lines while it lives.
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace engine::test {

class LogCapture {
public:
    LogCapture()
    {
        m_previous = setLogSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning)
                m_lines.emplace_back(text);
        });
    }
    ~LogCapture() { setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Warnings and errors, in order.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

} // namespace engine::test
