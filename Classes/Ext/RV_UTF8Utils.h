// Measures and cuts UTF-8 text by characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Characters are walked from the start of a text by their lead bytes; a character cut off by the end of the text
/// ends the walk there.
class RV_UTF8Utils {
public:
    /// The byte length of the character that begins with this lead byte: 1, 2, 3 or 4.
    static int getUTF8StringLen(const char* lead);
    /// The same, at most `limit`.
    static int getUTF8StringLen(const char* lead, int limit);
    /// The number of characters; 0 for an absent text.
    static int getStrLen(const char* text);
    static int getStrLen(std::string_view text);
    /// The sum over the characters of the smaller of their byte length and `weight`: with 2, a one-byte character
    /// counts 1 and every other character 2.
    static int getStrLen(std::string_view text, int weight);
    /// The part that begins after `start` characters and holds up to `count` characters.
    static std::string UTF8SubStr(std::string_view text, int start, int count);
    /// A space and two upper-case hexadecimal digits for each byte.
    static std::string bytesTranstoHexString(std::string_view bytes);
    static std::string bytesTranstoHexString(const unsigned char* bytes, size_t length);
};
