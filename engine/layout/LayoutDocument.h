// The element tree of one layout or theme file, with the line of every element for messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One XML element: its tag, its attributes in file order and its child elements. Text content is not kept: layouts
/// carry everything in attributes.
struct LayoutElement {
    std::string tag;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<LayoutElement> children;

    /// The attribute's value, or nothing when the element has none of that name.
    const std::string* attribute(std::string_view name) const;
};

/// A parsed file. Parsing fails on malformed or cut-off XML with one message naming the file and line.
class LayoutDocument {
public:
    /// Parses XML text; `fileName` only names the file in the message. Nothing on failure, with the message in
    /// `error` ("Main.xml:12: expected >").
    static std::optional<LayoutDocument> parse(std::string_view text, std::string_view fileName, std::string& error);

    const LayoutElement& root() const { return m_root; }
    const std::string& fileName() const { return m_fileName; }

private:
    LayoutElement m_root;
    std::string m_fileName;
};

} // namespace engine
