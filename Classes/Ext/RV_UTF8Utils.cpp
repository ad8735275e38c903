#include "Ext/RV_UTF8Utils.h"

#include <algorithm>

namespace {

int leadLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

/// The byte position after `characters` characters from `from`, never past the end.
size_t advance(std::string_view text, size_t from, int characters)
{
    size_t at = from;
    for (int i = 0; i < characters && at < text.size(); ++i) {
        at = std::min(text.size(), at + static_cast<size_t>(leadLength(static_cast<unsigned char>(text[at]))));
    }
    return at;
}

} // namespace

int RV_UTF8Utils::getUTF8StringLen(const char* lead)
{
    return leadLength(static_cast<unsigned char>(*lead));
}

int RV_UTF8Utils::getUTF8StringLen(const char* lead, int limit)
{
    return std::min(getUTF8StringLen(lead), limit);
}

int RV_UTF8Utils::getStrLen(const char* text)
{
    return text ? getStrLen(std::string_view(text)) : 0;
}

int RV_UTF8Utils::getStrLen(std::string_view text)
{
    int count = 0;
    for (size_t at = 0; at < text.size(); at = advance(text, at, 1)) {
        ++count;
    }
    return count;
}

int RV_UTF8Utils::getStrLen(std::string_view text, int weight)
{
    int total = 0;
    for (size_t at = 0; at < text.size(); at = advance(text, at, 1)) {
        total += getUTF8StringLen(text.data() + at, weight);
    }
    return total;
}

// The part comes back as its own copy, not in one shared fixed buffer: such a buffer would overflow (or cut) a part
// longer than it holds, and every call would overwrite the part that an earlier caller still holds.
std::string RV_UTF8Utils::UTF8SubStr(std::string_view text, int start, int count)
{
    const size_t from = advance(text, 0, start);
    const size_t to = advance(text, from, count);
    return std::string(text.substr(from, to - from));
}

std::string RV_UTF8Utils::bytesTranstoHexString(std::string_view bytes)
{
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(' ');
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

std::string RV_UTF8Utils::bytesTranstoHexString(const unsigned char* bytes, size_t length)
{
    return bytesTranstoHexString(std::string_view(reinterpret_cast<const char*>(bytes), length));
}
