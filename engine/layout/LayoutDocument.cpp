/*
 * Turns XML text into a tree of elements that own their strings and know their source line. The
 * text is copied into a writable buffer, rapidxml parses that buffer in place, and convert copies
 * the first element and its descendants out of it. Nothing in the result points into the buffer,
 * which ends with the call. Line numbers need both the buffer and the untouched text to be alive.
 */
#include "engine/layout/LayoutDocument.h"

#include <fmt/format.h>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr int kParseFlags = rapidxml::parse_default | rapidxml::parse_validate_closing_tags;

/// Lines are counted in an untouched copy: the parser writes into its own buffer, but every name it hands out still
/// starts at its offset in the source.
class LineIndex {
public:
    LineIndex(std::string_view source, const char* buffer) : m_source(source), m_buffer(buffer) {}

    // The pointer's offset in the buffer is also its offset in the source, and the newlines before
    // it give the line: in "<a>\n<b/>" the name b is at offset 5 with one newline before it, so
    // the answer is 2.
    int lineOf(const char* where) const
    {
        if (!where || where < m_buffer)
            return 1;
        const size_t offset = std::min(static_cast<size_t>(where - m_buffer), m_source.size());
        return 1 + static_cast<int>(std::count(m_source.begin(), m_source.begin() + offset, '\n'));
    }

private:
    std::string_view m_source;
    const char* m_buffer;
};

void convert(const rapidxml::xml_node<>& from, LayoutElement& to, const LineIndex& lines)
{
    to.tag.assign(from.name(), from.name_size());
    to.line = lines.lineOf(from.name());
    for (const rapidxml::xml_attribute<>* attr = from.first_attribute(); attr; attr = attr->next_attribute())
        to.attributes.emplace_back(std::string(attr->name(), attr->name_size()),
                                   std::string(attr->value(), attr->value_size()));
    for (const rapidxml::xml_node<>* child = from.first_node(); child; child = child->next_sibling()) {
        // Text and CDATA are nodes of their own in rapidxml, so they have to be filtered out.
        if (child->type() != rapidxml::node_element)
            continue;
        // The reference stays valid during the recursion, which grows only the child's own list.
        convert(*child, to.children.emplace_back(), lines);
    }
}

} // namespace

const std::string* LayoutElement::attribute(std::string_view name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

std::optional<LayoutDocument> LayoutDocument::parse(std::string_view text, std::string_view fileName,
                                                    std::string& error)
{
    std::vector<char> buffer(text.begin(), text.end());
    // rapidxml reads up to a terminating zero, which a string_view does not promise.
    buffer.push_back('\0');
    const LineIndex lines(text, buffer.data());
    // A NUL inside the text ends the parser's view early; what follows would be silently lost.
    if (text.find('\0') != std::string_view::npos) {
        error = fmt::format("{}:{}: a NUL byte in the text", fileName, lines.lineOf(buffer.data() + text.find('\0')));
        return std::nullopt;
    }
    rapidxml::xml_document<> xml;
    try {
        xml.parse<kParseFlags>(buffer.data());
    } catch (const rapidxml::parse_error& failure) {
        error = fmt::format("{}:{}: {}", fileName, lines.lineOf(failure.where<char>()), failure.what());
        return std::nullopt;
    }
    // Nodes ahead of the first element are skipped, and elements after it are ignored.
    const rapidxml::xml_node<>* top = xml.first_node();
    while (top && top->type() != rapidxml::node_element)
        top = top->next_sibling();
    if (!top) {
        error = fmt::format("{}:1: no element", fileName);
        return std::nullopt;
    }
    LayoutDocument document;
    document.m_fileName = std::string(fileName);
    convert(*top, document.m_root, lines);
    return document;
}

} // namespace engine
