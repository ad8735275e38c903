// Text cutting, splitting and replacing, and casts of objects read from dictionaries.
#include "Ext/RVUsualMeths.h"

#include "Ext/RV_UTF8Utils.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <array>

// Keeps empty pieces, so the array holds one string more than the separators found: "a,,b" cut at
// "," gives "a", "" and "b", and an empty text gives one empty string.
engine::Array* RVUsualMeths::split(const std::string& text, const std::string& separator)
{
    auto* pieces = engine::Array::create();
    // An empty separator is found at every position without moving `from` on, so the loop below
    // would not end.
    if (separator.empty()) {
        pieces->addObject(engine::String::create(text));
        return pieces;
    }
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces->addObject(engine::String::create(text.substr(from, at - from)));
        from = at + separator.size();
    }
    pieces->addObject(engine::String::create(text.substr(from)));
    return pieces;
}

// Searches the original text and resumes after each match, so a replacement that contains the
// pattern is not replaced again: "aa" with "a" replaced by "aa" gives "aaaa".
std::string RVUsualMeths::replaceString(const std::string& text, const std::string& pattern,
                                        const std::string& replacement)
{
    if (pattern.empty()) {
        return text;
    }
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

// Uses `separators` in two ways: as a whole it is stripped from both ends, then each of its
// characters cuts on its own. Unlike split, it drops empty pieces, and it appends to `list`
// without clearing it: "a,;b" with ",;" adds "a" and "b".
void RVUsualMeths::splitStrByTag(const std::string& text, const std::string& separators, std::vector<std::string>& list)
{
    std::string copy = text;
    if (!separators.empty() && separators.size() < copy.size()) {
        while (copy.starts_with(separators)) {
            copy.erase(0, separators.size());
        }
        while (!copy.empty() && copy.ends_with(separators)) {
            copy.erase(copy.size() - separators.size());
        }
    }
    std::string piece;
    for (char c : copy) {
        if (separators.find(c) != std::string::npos) {
            if (!piece.empty()) {
                list.push_back(std::move(piece));
                // A moved-from string has an unspecified value, so it is emptied before the next
                // piece is collected.
                piece.clear();
            }
            continue;
        }
        piece.push_back(c);
    }
    if (!piece.empty()) {
        list.push_back(std::move(piece));
    }
}

// Positions count characters, not bytes. A start at or past the end gives an empty text, and the
// count is cut to what remains: in a text of 5 characters, start 3 and count 10 take 2.
std::string RVUsualMeths::subStrByUTF8(const std::string& text, int start, int count)
{
    const int length = RV_UTF8Utils::getStrLen(text);
    if (start > length - 1) {
        return {};
    }
    return RV_UTF8Utils::UTF8SubStr(text, start, std::min(count, length - start));
}

// A null or an object of another type gives a new empty dictionary, so callers can read without a
// check, but what they write into that one does not reach the source.
engine::Dictionary* RVUsualMeths::dynamciCaseDict(engine::Ref* object)
{
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object)) {
        return dictionary;
    }
    return engine::Dictionary::create();
}

// Gives null for a null or another type, which lets the caller tell a missing dictionary from an
// empty one.
engine::Dictionary* RVUsualMeths::dynamciCaseDictNull(engine::Ref* object)
{
    return dynamic_cast<engine::Dictionary*>(object);
}

engine::String* RVUsualMeths::dynamciCaseStr(engine::Ref* object, const std::string& defaultText)
{
    if (auto* text = dynamic_cast<engine::String*>(object)) {
        return text;
    }
    return engine::String::create(defaultText);
}

// The match is exact, including case: "zh_CN" gives "1", while "zh" gives an empty text.
std::string RVUsualMeths::getMoreLanguageType(const std::string& code)
{
    static constexpr std::array<std::string_view, 13> kCodes = {"zh_TW", "zh_CN", "pt", "tr", "no", "ja", "nl",
                                                                "it",    "de",    "es", "th", "ru", "en"};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end() ? "1" : "";
}
