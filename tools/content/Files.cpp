/*
 * Reads and writes whole files, lists and hashes them, parses XML with line numbers and keeps the
 * keys by which a build step can be skipped. A step asks isCurrent() with a key made from its
 * inputs and the list of its outputs, and calls remember() with that key once the outputs are
 * written. State files go through the same readFile() and writeFile() as the content itself.
 * XmlFile holds the text twice, one copy for the parser to change and one to count lines in.
 */
#include "tools/content/Files.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace content {
namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail state of the string stream, not of the input, so it is answered
    // as an empty string and not as a failure.
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

bool writeFile(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    fs::path temporary = path;
    // Added to the whole name, so "a.png" and "a.fnt" get temporaries of their own; being in the
    // target's folder, the rename need not cross file systems.
    temporary += ".part";
    {
        // The stream closes at the end of this block, before the rename, as some systems refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Forces the buffered bytes out, so that a full disk shows here and the old target stays
        // as it was.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return files;
    }
    // The calls that take an error code do not throw: a folder that cannot be walked ends the loop
    // with the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && (extension.empty() || it->path().extension() == extension)) {
            files.push_back(it->path());
        }
    }
    // The order in which a folder is walked is not specified; sorting gives the same order of
    // files, and so of problems, on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits for each byte, with the leading zero kept: 10 becomes "0a".
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// The parser works in place, writing terminators into m_buffer, and the nodes point into it. The
// original stays unchanged for counting lines, and the class is not copied because the nodes would
// point into the other object's buffer.
XmlFile::XmlFile(std::string text) : m_original(std::move(text)), m_buffer(m_original.begin(), m_original.end())
{
    m_buffer.push_back('\0');
    try {
        m_document.parse<rapidxml::parse_default>(m_buffer.data());
        // Text without an element can parse without an error; treating it as one lets callers use
        // root() without a null check once ok() holds.
        if (!root()) {
            m_error = "no root element";
            m_errorLine = 1;
        }
    } catch (const rapidxml::parse_error& error) {
        m_errorLine = lineOf(error.where<char>());
        m_error = fmt::format("malformed XML: {}", error.what());
    }
}

const rapidxml::xml_node<>* XmlFile::root() const
{
    for (const rapidxml::xml_node<>* node = m_document.first_node(); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) {
            return node;
        }
    }
    return nullptr;
}

int XmlFile::lineOf(const char* where) const
{
    const char* begin = m_buffer.data();
    if (!where || where < begin || where > begin + m_original.size()) {
        return 0;
    }
    const auto offset = static_cast<size_t>(where - begin);
    return 1 + static_cast<int>(std::count(m_original.begin(), m_original.begin() + static_cast<long>(offset), '\n'));
}

// The view points into the XmlFile's buffer and must not outlive it. An attribute that is present
// but empty gives an empty view, not the fallback.
std::string_view attributeOr(const rapidxml::xml_node<>* node, const char* name, std::string_view fallback)
{
    if (const rapidxml::xml_attribute<>* attribute = node->first_attribute(name)) {
        return {attribute->value(), attribute->value_size()};
    }
    return fallback;
}

} // namespace content

namespace content {

bool isCurrent(const std::filesystem::path& stateFile, std::string_view key,
               const std::vector<std::filesystem::path>& outputs)
{
    // A missing state file reads as nothing and equals no key, so a first run counts as not
    // current.
    if (readFile(stateFile) != key) {
        return false;
    }
    std::error_code ec;
    for (const std::filesystem::path& output : outputs) {
        if (!std::filesystem::exists(output, ec)) {
            return false;
        }
    }
    return true;
}

void remember(const std::filesystem::path& stateFile, std::string_view key)
{
    // A failed write is not reported: the state file then lacks this key, and the step runs again
    // for the same inputs.
    writeFile(stateFile, key);
}

} // namespace content
