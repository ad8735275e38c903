// File helpers of the content builder: whole-file reads, writes that never leave half a file, digests, and XML
// parsing that can still say on which line a node stands.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

std::optional<std::string> readFile(const std::filesystem::path& path);
/// Writes to a temporary file beside the target and renames it over the target; false when that fails.
bool writeFile(const std::filesystem::path& path, std::string_view bytes);
/// The files under a folder (recursively) whose extension is `extension` (all files when empty), sorted.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder, std::string_view extension = {});

/// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// A parsed XML file that keeps its original text, so that a node's line can be told.
class XmlFile {
public:
    /// Parses; on failure `error()` names the line and the reason.
    explicit XmlFile(std::string text);
    XmlFile(const XmlFile&) = delete;
    XmlFile& operator=(const XmlFile&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    const rapidxml::xml_document<>& document() const { return m_document; }
    /// The root element, or null.
    const rapidxml::xml_node<>* root() const;
    /// The line (from 1) on which a node's or attribute's name stands.
    int lineOf(const char* where) const;
    int lineOf(const rapidxml::xml_node<>* node) const { return lineOf(node->name()); }
    int lineOf(const rapidxml::xml_attribute<>* attribute) const { return lineOf(attribute->name()); }

private:
    std::string m_original;
    std::vector<char> m_buffer;
    rapidxml::xml_document<> m_document;
    std::string m_error;
    int m_errorLine = 0;
};

/// The value of an attribute, or the fallback.
std::string_view attributeOr(const rapidxml::xml_node<>* node, const char* name, std::string_view fallback = {});

} // namespace content

namespace content {

/// Bumped when the builder's output for the same sources changes, so that a new builder redraws everything.
inline constexpr std::string_view kBuilderVersion = "rvcontent 1";

/// Whether the state file holds `key` and every output exists: the step's inputs are those its outputs were made from.
bool isCurrent(const std::filesystem::path& stateFile, std::string_view key,
               const std::vector<std::filesystem::path>& outputs);
/// Records the key of the inputs a step's outputs were made from.
void remember(const std::filesystem::path& stateFile, std::string_view key);

} // namespace content
