/*
 * Counts and cuts UTF-8 text by whole characters: charSize checks one character strictly and
 * sanitize applies that check along a text, while the other functions only tell continuation bytes
 * from the rest and so rely on well-formed input.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {

constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

size_t charSize(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t size = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so these
    // leads are refused along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < size)
        return 0;
    for (size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            return 0;
        code = code << 6 | (byte & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not characters.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes E0 9F BF decode to 0x7FF, below the 0x800 that three bytes must reach, so the
    // result is 0.
    if (code < kSmallest[size] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return size;
}

std::string sanitize(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const size_t size = charSize(text);
        if (size == 0) {
            // Only one byte goes, so a good character right after a broken one survives: E2 41
            // becomes "A".
            text.remove_prefix(1);
            continue;
        }
        if (text[0] != '\0')
            clean.append(text.substr(0, size));
        text.remove_prefix(size);
    }
    return clean;
}

size_t length(std::string_view text)
{
    size_t count = 0;
    for (char byte : text)
        count += isContinuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    return count;
}

std::string_view prefix(std::string_view text, size_t count)
{
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        // The count moves on non-continuation bytes alone, so the cut falls before a character:
        // for C3 A9 61 and a count of 1 it stops at index 2.
        if (!isContinuation(static_cast<unsigned char>(text[end])) && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

size_t lastCharSize(std::string_view text)
{
    size_t size = 0;
    while (size < text.size()) {
        ++size;
        if (!isContinuation(static_cast<unsigned char>(text[text.size() - size])))
            break;
    }
    return size;
}

} // namespace engine::utf8
