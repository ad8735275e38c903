/*
 * Turns table files into a map from table name to row id to text attributes, and answers lookups
 * from it. loadFolder hands each .xml file's bytes to loadText, which unwraps them if they carry
 * the tag, parses the XML and merges the rows into m_tables. A file that fails is noted in
 * m_problems and the next one is still read. Lookups return pointers into m_tables, so the Tables
 * object must outlive them, and loading an id again changes the row under its holder.
 */
#include "sandbox/Tables.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <rapidxml/rapidxml.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace sandbox {
namespace fs = std::filesystem;

// Leading zeros are kept, so byte 0x0a gives "0a" and MD5's 16 bytes give exactly the 32
// characters unwrapTable compares with.
std::string md5Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

namespace {

constexpr std::string_view kWrapperTag = "AesEncrypt";
constexpr size_t kDigestHexLength = 32;

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Standard Base64; characters outside the alphabet are skipped and the first '=' ends the text.
std::string decodeBase64(std::string_view text)
{
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const int v = base64Value(c);
        if (v < 0) {
            continue;
        }
        // bits is a shift register and count the number of bits not yet written out. "TW" is 19
        // then 22: the 12 bits hold 1238, 1238 >> 4 is 77 or 'M', and 4 bits wait for the next
        // character. Bits left at the end are dropped.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return out;
}

} // namespace

std::optional<std::string> unwrapTable(std::string_view bytes)
{
    if (bytes.size() < kWrapperTag.size() + kDigestHexLength || !bytes.starts_with(kWrapperTag)) {
        return std::nullopt;
    }
    const std::string_view body =
        bytes.substr(kWrapperTag.size(), bytes.size() - kWrapperTag.size() - kDigestHexLength);
    const std::string_view tail = bytes.substr(bytes.size() - kDigestHexLength);
    // The digest covers the first half of the body as Base64 text, before decoding; an odd length
    // rounds down, so 7 characters are checked by their first 3.
    if (md5Hex(body.substr(0, body.size() / 2)) != tail) {
        return std::nullopt;
    }
    std::string text = decodeBase64(body);
    // Cuts at the first NUL; with none, find gives npos and min keeps the full size.
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

fs::path tableFolder(const fs::path& contentFolder)
{
    std::error_code ec;
    const fs::path built = contentFolder / "xmlData";
    return fs::is_directory(built, ec) ? built : contentFolder;
}

void Tables::loadFolder(const fs::path& folder)
{
    m_folder = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        m_problems.push_back(fmt::format("no table folder {}", folder.string()));
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting settles which file wins when two give one table the
    // same id: the later path replaces the row.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        loadText(bytes.str(), file.string());
    }
}

bool Tables::loadText(std::string_view bytes, std::string_view origin)
{
    std::string text;
    if (bytes.starts_with(kWrapperTag)) {
        auto unwrapped = unwrapTable(bytes);
        if (!unwrapped) {
            m_problems.push_back(fmt::format("{}: the table does not pass its integrity check", origin));
            return false;
        }
        text = std::move(*unwrapped);
    } else {
        text.assign(bytes);
    }
    try {
        rapidxml::xml_document<> doc;
        // rapidxml parses in place, so text must be writable and outlive doc, and the row needs
        // copies of names and values.
        doc.parse<rapidxml::parse_default>(text.data());
        const rapidxml::xml_node<>* group = doc.first_node("Group");
        if (group == nullptr || group->first_attribute() == nullptr) {
            m_problems.push_back(fmt::format("{}: no named Group element", origin));
            return false;
        }
        // Created even if no row follows, so has() is true for an empty table. A name seen before
        // keeps its rows and gains the new ones.
        auto& table = m_tables[std::string(group->first_attribute()->value())];
        for (auto* node = group->first_node(); node != nullptr; node = node->next_sibling()) {
            if (node->type() != rapidxml::node_element) {
                continue;
            }
            TableRow row;
            for (auto* attr = node->first_attribute(); attr != nullptr; attr = attr->next_attribute()) {
                row[std::string(attr->name(), attr->name_size())] = std::string(attr->value(), attr->value_size());
            }
            auto id = row.find("id");
            if (id == row.end()) {
                continue;
            }
            const std::string key = id->second;
            table[key] = std::move(row);
        }
    } catch (const rapidxml::parse_error& e) {
        m_problems.push_back(fmt::format("{}: not well-formed XML ({})", origin, e.what()));
        return false;
    }
    return true;
}

const TableRow* Tables::row(std::string_view table, std::string_view id) const
{
    auto t = m_tables.find(table);
    if (t == m_tables.end()) {
        return nullptr;
    }
    auto r = t->second.find(std::string(id));
    return r == t->second.end() ? nullptr : &r->second;
}

std::vector<const TableRow*> Tables::rows(std::string_view table) const
{
    std::vector<const TableRow*> out;
    auto t = m_tables.find(table);
    if (t != m_tables.end()) {
        // Ids are text, so they come in string order: "10" before "9".
        for (const auto& [id, row] : t->second) {
            out.push_back(&row);
        }
    }
    return out;
}

long long Tables::integer(const TableRow* row, std::string_view key, long long fallback)
{
    if (row == nullptr) {
        return fallback;
    }
    auto it = row->find(key);
    if (it == row->end()) {
        return fallback;
    }
    long long value = 0;
    const char* begin = it->second.data();
    const char* end = begin + it->second.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that is no digit, so "12;30" gives 12; a leading
    // space or plus sign, or a value beyond long long, gives the fallback.
    return ec == std::errc() && ptr != begin ? value : fallback;
}

} // namespace sandbox
