// What the content builder found wrong in the sources, each with the file and line it points at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct Problem {
    std::filesystem::path file;
    /// 0 when the fault is the file as a whole.
    int line = 0;
    std::string message;

    /// "file:line: message", the form editors and terminals link to.
    std::string text() const;
};

/// Collects the problems of one build; a build with any problem writes nothing that depends on the faulty input.
class Problems {
public:
    void add(std::filesystem::path file, int line, std::string message);
    bool empty() const { return m_list.empty(); }
    size_t size() const { return m_list.size(); }
    const std::vector<Problem>& list() const { return m_list; }
    /// Whether any problem's text holds the fragment; for tests and callers that look for one kind.
    bool mentions(std::string_view fragment) const;

private:
    std::vector<Problem> m_list;
};

} // namespace content
