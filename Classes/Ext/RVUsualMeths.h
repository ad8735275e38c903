// The static helpers that the whole game shares. The operations are split over several files by concern
// (RVUsualMethsLanguage.cpp, RVUsualMethsText.cpp, RVUsualMethsTime.cpp and so on).
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Ref;
class String;
} // namespace engine

class RVUsualMeths {
public:
    // --- languages: numbers, fonts and flags -----------------------------------------------------------------------

    /// The stored language choice, or the device's language code.
    static std::string getLanguageStr();
    /// The language number of a code (0 for a code without one); an empty code means the current choice.
    static int getLanguageFlag(std::string code);
    /// The code of a language number; "en" for 0 and numbers outside 1 to 18.
    static std::string getLangeuageByFlag(int number);
    static std::string getDefFontNameByLanguage(const std::string& code);
    /// The flag icon of the language, from "union_language".
    static std::string getLanguageIconByLocalSN(const std::string& code);
    /// The language key of the language's display name, from "union_language".
    static std::string getLanguageByAllianceLanguage(const std::string& code);
    /// The display name itself.
    static std::string getLanguageByCommunicate(const std::string& code);

    // --- name checks and small text, version and bit utilities -----------------------------------------------------

    /// 0 acceptable, 1 length, 2 edge blank, 3 special character, 5 blocked word, 6 emoji.
    static int checkAllianceNameWrongType(const std::string& name);
    /// 0 acceptable, 3 a character other than a letter or digit, 5 blocked word.
    static int checkAllianceAbbrWrongType(const std::string& abbreviation);
    /// True when every byte is a letter, a digit or a blank: true means acceptable.
    static bool isAllianceNameHasWrongCharacter(const std::string& text);
    static bool isCharEffective(char c);
    static bool ifCharEffectiveWithSpace(char c);
    static int getEffectiveCharCount(const std::string& text);
    /// Every "#" becomes a line feed.
    static std::string dealGMMailMsgChangeLine(const std::string& text);
    /// Replaces every occurrence in place, searching on after each replacement.
    static std::string& ReplaceString(std::string& text, const std::string& search, const std::string& replacement);
    /// UTF conversions that drop invalid sequences.
    static std::string WS2S(const std::wstring& text);
    static std::wstring S2WS(const std::string& text);
    /// The low 32 bits of the decimal player id, in upper-case hexadecimal.
    static std::string UID4CltShow(const std::string& uid);
    /// -1 for a version without three pieces; else at the first piece that differs, 1, 2 or 3 when the second
    /// version's piece is lower and 0 when it is higher; 0 for equal versions.
    static int checkVersion(const std::string& first, const std::string& second);
    /// Bits 0 to 31 of the word; the index is taken modulo 256 and 32 to 255 address no bit.
    static bool getFlagAtInt32(const int32_t& word, int index);
    static void setFlagAtInt32(int32_t& word, int index, bool on);
    /// Debug printers of received data; they print nothing.
    static void printRecieveMsgData(engine::Dictionary* data, const std::string& title) {}
    static void showMsgListData(engine::Array* data, const std::string& title) {}

    // --- durations and segment crossings ---------------------------------------------------------------------------

    /// Days, or hours and minutes, or minutes (at least one) of a number of seconds.
    static std::string changeTimeToDate(int seconds);
    /// Hours and minutes of a number of minutes.
    static std::string getTimeDescByTimeNumber(int minutes);
    /// The crossings of the segment p to q with the segments of the points taken in pairs.
    static std::vector<engine::Vec2> getCrossPointList(const std::vector<engine::Vec2>& points, const engine::Vec2& p,
                                                       const engine::Vec2& q);
    /// The first crossing, or (-1, -1).
    static engine::Vec2 getCrossPoint(const std::vector<engine::Vec2>& points, const engine::Vec2& p,
                                      const engine::Vec2& q);

    // --- time and number formatting --------------------------------------------------------------------------------

    static std::string timeStampToUTCHSM(const int64_t& stamp);
    static std::string timeStampToUTCDate(const int64_t& stamp);
    static std::string timeStampToServerLocalDate(const int64_t& stamp);
    static std::string timeStampToHMS(const int64_t& stamp);
    static std::string timeStampToDate(const int64_t& stamp);
    static std::string timeStampToYMD(const int64_t& stamp);
    static std::string timeStampToWorldYMD(const int64_t& stamp);
    static std::string timeStampToServerLocalYMD(const int64_t& stamp);
    static std::string timeStampToDHM(const int64_t& stamp);
    static std::string timeStampToMD(const int64_t& stamp);
    static std::string timeStampToHour(const int64_t& stamp);
    /// 0 Sunday to 6 Saturday, in the server's zone.
    static int timeStampToServerLocalDayOfWeek(const int64_t& stamp);
    /// "HH", separator, "MM", separator, "SS"; the hours have no upper bound.
    static std::string timeLeftToCountDown(int seconds, const std::string& separator);
    /// A local time written as 2016-07-01-12-00-00.
    static int64_t UTCDataToTimeStamp(const std::string& text);
    /// The decimal amount with a "," between groups of three digits; a negative amount counts as 0.
    static std::string getResString(int amount);

    // --- widget and text utilities ---------------------------------------------------------------------------------

    /// The pieces between the separators, empty ones included.
    static engine::Array* split(const std::string& text, const std::string& separator);
    /// Every occurrence of the pattern replaced; an empty pattern leaves the text as it is.
    static std::string replaceString(const std::string& text, const std::string& pattern,
                                     const std::string& replacement);
    /// Appends the non-empty pieces between any of the separator characters.
    static void splitStrByTag(const std::string& text, const std::string& separators, std::vector<std::string>& list);
    /// At most `count` whole characters from character `start`.
    static std::string subStrByUTF8(const std::string& text, int start, int count);
    /// The object as a dictionary, or a new empty one.
    static engine::Dictionary* dynamciCaseDict(engine::Ref* object);
    /// The object as a dictionary, or null.
    static engine::Dictionary* dynamciCaseDictNull(engine::Ref* object);
    /// The object as a text object, or a new one holding the default.
    static engine::String* dynamciCaseStr(engine::Ref* object, const std::string& defaultText);
    /// Passing a tutorial step stores nothing.
    static void saveStep(const std::string& step) {}
    /// "1" for the languages that have their own fonts and texts, else the empty text.
    static std::string getMoreLanguageType(const std::string& code);
};
