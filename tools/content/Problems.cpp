/*
 * Formats single problems as text and collects them in the order they are added.
 */
#include "tools/content/Problems.h"

#include <fmt/format.h>

namespace content {

std::string Problem::text() const
{
    if (line > 0) {
        return fmt::format("{}:{}: {}", file.string(), line, message);
    }
    return fmt::format("{}: {}", file.string(), message);
}

void Problems::add(std::filesystem::path file, int line, std::string message)
{
    m_list.push_back(Problem{std::move(file), line, std::move(message)});
}

// Searches the formatted text, so a fragment can also match the path or line number.
bool Problems::mentions(std::string_view fragment) const
{
    for (const Problem& problem : m_list) {
        if (problem.text().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace content
