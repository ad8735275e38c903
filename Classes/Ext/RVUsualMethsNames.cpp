// Name checks, small text utilities, version comparison and flag bits.
#include "Ext/RVUsualMeths.h"

#include "Ext/RV_UTF8Utils.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/String.h"

#include <boost/locale/encoding_utf.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace {

// Both limits are inclusive and count weighted characters, not bytes.
constexpr int kNameMinLength = 5;
constexpr int kNameMaxLength = 12;
/// A character of more than one byte counts twice in a name's length.
constexpr int kNameCharacterWeight = 2;
constexpr int kFlagBits = 32;
// Flag indexes wrap around at 256 before they are compared with the word's 32 bits.
constexpr int kFlagIndexModulus = 256;

// The checks return these values as plain ints, so renumbering them changes what callers receive;
// 4 is not assigned.
enum NameCheck { kNameOk = 0, kNameLength = 1, kNameEdgeBlank = 2, kNameSpecial = 3, kNameBlocked = 5, kNameEmoji = 6 };

} // namespace

// The order of the tests decides which code is returned for a name with several faults: " ab" is
// both too short and blank at the edge, and reports the blank. An empty name skips the blank test,
// since front() and back() need a character, and fails on length.
int RVUsualMeths::checkAllianceNameWrongType(const std::string& name)
{
    if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) {
        return kNameEdgeBlank;
    }
    // Two Chinese characters and two Latin letters give 2 + 2 + 1 + 1 = 6, which is within the
    // limits.
    const int length = RV_UTF8Utils::getStrLen(name, kNameCharacterWeight);
    if (length > kNameMaxLength || length < kNameMinLength) {
        return kNameLength;
    }
    RegionalController* regional = RegionalController::shared();
    // The filter returns the filtered text, so any difference from the input means that it found
    // something. The emoji test below works the same way.
    if (regional->getStringWithoutBlock(name, kBadWordName) != name) {
        return kNameBlocked;
    }
    if (regional->getStringWithoutEmoji(name) != name) {
        return kNameEmoji;
    }
    if (!name.empty() && regional->checkSpecialCharacter(name)) {
        return kNameSpecial;
    }
    return kNameOk;
}

// Checks characters and blocked words but not length; an empty abbreviation passes the first two
// tests.
int RVUsualMeths::checkAllianceAbbrWrongType(const std::string& abbreviation)
{
    if (!isAllianceNameHasWrongCharacter(abbreviation)) {
        return kNameSpecial;
    }
    // Needed as a separate test because the character check above accepts spaces.
    if (abbreviation.find(' ') != std::string::npos) {
        return kNameSpecial;
    }
    if (RegionalController::shared()->getStringWithoutBlock(abbreviation, kBadWordName) != abbreviation) {
        return kNameBlocked;
    }
    return kNameOk;
}

// True when each byte is a digit, an unaccented Latin letter or a space, and also for an empty
// text; checkAllianceAbbrWrongType therefore negates it.
bool RVUsualMeths::isAllianceNameHasWrongCharacter(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), ifCharEffectiveWithSpace);
}

// Works on single bytes, so the bytes of a multi-byte UTF-8 character all give false, whether char
// is signed or not.
bool RVUsualMeths::isCharEffective(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool RVUsualMeths::ifCharEffectiveWithSpace(char c)
{
    return isCharEffective(c) || c == ' ';
}

int RVUsualMeths::getEffectiveCharCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), isCharEffective));
}

std::string RVUsualMeths::dealGMMailMsgChangeLine(const std::string& text)
{
    std::string copy = text;
    std::replace(copy.begin(), copy.end(), '#', '\n');
    return copy;
}

// Changes the caller's string in place and returns a reference to that same string.
std::string& RVUsualMeths::ReplaceString(std::string& text, const std::string& search, const std::string& replacement)
{
    // An empty search text is found at every position, so the loop would keep inserting without
    // end.
    if (search.empty()) {
        return text;
    }
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

// With skip, malformed sequences are dropped and the rest is converted, rather than an exception
// being thrown; S2WS does the same.
std::string RVUsualMeths::WS2S(const std::wstring& text)
{
    return boost::locale::conv::utf_to_utf<char>(text, boost::locale::conv::skip);
}

std::wstring RVUsualMeths::S2WS(const std::string& text)
{
    return boost::locale::conv::utf_to_utf<wchar_t>(text, boost::locale::conv::skip);
}

// Shows the lowest 32 bits in upper-case hexadecimal without leading zeros: "255" gives "FF", and
// so does "4294967551", which is 2^32 + 255.
std::string RVUsualMeths::UID4CltShow(const std::string& uid)
{
    const long long id = engine::String::toLong(uid);
    return fmt::format("{:X}", static_cast<uint32_t>(static_cast<unsigned long long>(id)));
}

// Gives the number, 1 to 3, of the first differing piece if the first version is newer there, 0 if
// the versions are equal or the second is newer, and -1 unless both have exactly three pieces.
// "1.4.0" against "1.3.9" gives 2.
int RVUsualMeths::checkVersion(const std::string& first, const std::string& second)
{
    constexpr size_t kPieces = 3;
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (auto [text, pieces] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
        size_t from = 0;
        for (size_t dot = text->find('.'); dot != std::string::npos; dot = text->find('.', from)) {
            pieces->push_back(text->substr(from, dot - from));
            from = dot + 1;
        }
        // The text after the last dot is a piece even when empty, so "1.2." still counts as three.
        pieces->push_back(text->substr(from));
        if (pieces->size() != kPieces) {
            return -1;
        }
    }
    for (size_t i = 0; i < kPieces; ++i) {
        // Pieces are compared as numbers, because as text "10" would come before "9".
        const long long mine = engine::String::toLong(a[i]);
        const long long theirs = engine::String::toLong(b[i]);
        if (theirs < mine) {
            return static_cast<int>(i) + 1;
        }
        if (theirs > mine) {
            return 0; // a higher piece decides: the second version is newer
        }
    }
    return 0;
}

// The index is first brought into 0 to 255, negative ones included: 256 reads bit 0, while -1
// becomes 255 and gives false like any other position from 32 up.
bool RVUsualMeths::getFlagAtInt32(const int32_t& word, int index)
{
    const int bit = ((index % kFlagIndexModulus) + kFlagIndexModulus) % kFlagIndexModulus;
    if (bit >= kFlagBits) {
        return false;
    }
    return (static_cast<uint32_t>(word) >> bit) & 1U;
}

// Reduces the index exactly as getFlagAtInt32 does, so both address the same bit; positions from
// 32 up leave the word unchanged. With word 5, switching on index 1 gives 7 and switching off
// index 0 gives 4.
void RVUsualMeths::setFlagAtInt32(int32_t& word, int index, bool on)
{
    const int bit = ((index % kFlagIndexModulus) + kFlagIndexModulus) % kFlagIndexModulus;
    if (bit >= kFlagBits) {
        return;
    }
    // Unsigned arithmetic lets bit 31 be set and cleared without touching the sign of an int.
    const uint32_t mask = 1U << bit;
    const uint32_t value = static_cast<uint32_t>(word);
    word = static_cast<int32_t>(on ? value | mask : value & ~mask);
}
