/*
 * Turns a table's text into its wrapped form and back. wrapTable() joins the tag, the Base64 text
 * from encodeBase64() and a digest over the first half of that text. unwrapTable() tests size, tag
 * and digest in that order, and only then decodes digit by digit through digitValue().
 */
#include "tools/content/TableWrapper.h"

#include "tools/content/Files.h"

#include <array>

namespace content {
namespace {

// A character's position here is its digit value, so encoding indexes this string and decoding
// searches it.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kBitsPerDigit = 6;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kDigitMask = 0x3f;
constexpr uint32_t kByteMask = 0xff;

int digitValue(char c)
{
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string encodeBase64(std::string_view bytes)
{
    std::string out;
    // Every started group of three bytes takes four digits: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(n >> 18) & kDigitMask];
        out += kAlphabet[(n >> 12) & kDigitMask];
        out += kAlphabet[(n >> 6) & kDigitMask];
        out += kAlphabet[n & kDigitMask];
    }
    const size_t rest = bytes.size() - i;
    // One or two bytes are left over; the missing ones count as zero bits and "=" fills the group.
    // The single byte "A" becomes "QQ==".
    if (rest > 0) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[(n >> 18) & kDigitMask];
        out += kAlphabet[(n >> 12) & kDigitMask];
        out += rest == 2 ? kAlphabet[(n >> 6) & kDigitMask] : '=';
        out += '=';
    }
    return out;
}

std::string wrapTable(std::string_view xml)
{
    const std::string body = encodeBase64(xml);
    std::string file(kWrapperTag);
    file += body;
    file += md5Hex(std::string_view(body).substr(0, body.size() / 2));
    return file;
}

std::optional<std::string> unwrapTable(std::string_view bytes)
{
    if (bytes.size() < kWrapperTag.size() + kWrapperDigestLength || !bytes.starts_with(kWrapperTag)) {
        return std::nullopt;
    }
    // The size test above keeps this subtraction from wrapping below zero.
    const std::string_view body =
        bytes.substr(kWrapperTag.size(), bytes.size() - kWrapperTag.size() - kWrapperDigestLength);
    if (md5Hex(body.substr(0, body.size() / 2)) != bytes.substr(bytes.size() - kWrapperDigestLength)) {
        return std::nullopt;
    }
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : body) {
        if (c == '=') {
            break;
        }
        const int value = digitValue(c);
        if (value < 0) {
            continue;
        }
        // Old bits run off the top of the 32, which is harmless because fewer than 8 unread bits
        // ever wait. For "QQ==", 16 and 16 give 1040 with 12 bits; 1040 >> 4 is 65, "A".
        bits = (bits << kBitsPerDigit) | static_cast<uint32_t>(value);
        count += kBitsPerDigit;
        if (count >= kBitsPerByte) {
            count -= kBitsPerByte;
            text += static_cast<char>((bits >> count) & kByteMask);
        }
    }
    // The text ends at its first zero byte. Without one, find() gives npos, the largest size, and
    // the length stays.
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace content
