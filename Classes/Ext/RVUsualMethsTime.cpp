// Duration texts, segment crossings, time stamps in UTC and the device's zone, count-downs and number texts.
#include "Ext/RVUsualMeths.h"

#include "Ext/RVNumberText.h"

#include "Ext/RVLangText.h"
#include "model/WorldData.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <array>
#include <cmath>
#include <ctime>
#include <optional>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
constexpr size_t kStampBufferSize = 100;

constexpr std::string_view kDayKey = "160019";
constexpr std::string_view kHourKey = "160018";
constexpr std::string_view kMinuteKey = "160017";
constexpr std::string_view kMinutesFormKey = "230114";

std::string formatTm(const std::tm& time, const char* format)
{
    std::array<char, kStampBufferSize> buffer{};
    // strftime returns the length without the terminator, or 0 when the result does not fit, which
    // makes the text empty.
    const size_t written = std::strftime(buffer.data(), buffer.size(), format, &time);
    return std::string(buffer.data(), written);
}

std::string formatUtc(int64_t stamp, const char* format)
{
    const auto seconds = static_cast<std::time_t>(stamp);
    std::tm time{};
    gmtime_r(&seconds, &time);
    return formatTm(time, format);
}

// Depends on the device's zone, so one stamp can give different texts on different devices.
std::string formatLocal(int64_t stamp, const char* format)
{
    const auto seconds = static_cast<std::time_t>(stamp);
    std::tm time{};
    localtime_r(&seconds, &time);
    return formatTm(time, format);
}

// The sign tells on which side of `u` the vector `v` lies; 0 means that they are parallel or one
// has no length.
float cross(const engine::Vec2& u, const engine::Vec2& v)
{
    return u.x * v.y - u.y * v.x;
}

/// The crossing of the segment p to q with the segment a to b, when there is one.
std::optional<engine::Vec2> crossing(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p,
                                     const engine::Vec2& q)
{
    // `e` and `f` have opposite signs only when p and q lie strictly on opposite sides of the line
    // through a and b, so a mere touch is no crossing. With a (0,0), b (4,0), p (1,-1) and q
    // (1,1), e is -4 and f is 4.
    const float e = cross(a - p, b - p);
    const float f = cross(a - q, b - q);
    if (e * f >= 0) {
        return std::nullopt;
    }
    // `g` places a against the line through p and q, and `g + e - f` is the same measure for b,
    // which saves a fourth cross product. In the example they are 2 and -6, so a and b are on
    // opposite sides.
    const float g = cross(p - a, q - a);
    if (g * (g + e - f) >= 0) {
        return std::nullopt;
    }
    // The divisor cannot be 0, because `e` and `f` differ in sign here. The example gives 2 / 8 =
    // 0.25, hence the point (1,0).
    const float t = g / (f - e);
    return engine::Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

/// The stamp moved into the game server's zone, to be broken down as UTC.
int64_t inServerZone(int64_t stamp)
{
    // Widened to 64 bits before the multiplication. The offset is in hours: 8 adds 28800 seconds.
    return stamp + int64_t{WorldData::shared()->getTimeZoneServer()} * kSecondsPerHour;
}

std::string twoDigits(int value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

// Shows days alone, or hours with any minutes, or minutes: 100000 seconds give 1 day and the rest
// is dropped, 5400 give 1 hour and 30 minutes, 3600 give 1 hour.
std::string RVUsualMeths::changeTimeToDate(int seconds)
{
    const int days = seconds / kSecondsPerDay;
    const int hours = seconds / kSecondsPerHour - days * kHoursPerDay;
    int minutes = seconds / kSecondsPerMinute - (seconds / kSecondsPerHour) * kMinutesPerHour;
    const std::string dayText = langText(kDayKey);
    const std::string hourText = langText(kHourKey);
    const std::string minuteText = langText(kMinuteKey);
    if (days >= 1) {
        return fmt::sprintf("%d%s", days, dayText);
    }
    if (hours >= 1) {
        if (minutes < 1) {
            return fmt::sprintf("%d%s", hours, hourText);
        }
        return fmt::sprintf("%d%s:%d%s", hours, hourText, minutes, minuteText);
    }
    // Anything under a minute, zero and negative input included, reads as 1 minute.
    minutes = std::max(minutes, 1);
    return fmt::sprintf("%d%s", minutes, minuteText);
}

// Takes minutes, not seconds, and does not roll hours into days: 90 gives 1 hour 30, 120 gives 2
// hours with no minutes part, and 1500 gives 25 hours.
std::string RVUsualMeths::getTimeDescByTimeNumber(int minutes)
{
    if (minutes < kMinutesPerHour) {
        return std::to_string(minutes) + langText(kMinutesFormKey);
    }
    std::string text = std::to_string(minutes / kMinutesPerHour) + langText(kHourKey);
    if (minutes % kMinutesPerHour > 0) {
        text += std::to_string(minutes % kMinutesPerHour) + langText(kMinutesFormKey);
    }
    return text;
}

// The points are read in pairs, 0 with 1 and 2 with 3, as separate segments rather than a
// connected line; an odd last point is ignored. Results follow the list's order, not the distance
// from p.
std::vector<engine::Vec2> RVUsualMeths::getCrossPointList(const std::vector<engine::Vec2>& points,
                                                          const engine::Vec2& p, const engine::Vec2& q)
{
    std::vector<engine::Vec2> found;
    // Written as `i + 1 < size` because `size - 1` would wrap round on an empty list.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        if (std::optional<engine::Vec2> point = crossing(points[i], points[i + 1], p, q)) {
            found.push_back(*point);
        }
    }
    return found;
}

// Stops at the first crossing in list order, which need not be the nearest to p; (-1, -1) stands
// for none.
engine::Vec2 RVUsualMeths::getCrossPoint(const std::vector<engine::Vec2>& points, const engine::Vec2& p,
                                         const engine::Vec2& q)
{
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        if (std::optional<engine::Vec2> point = crossing(points[i], points[i + 1], p, q)) {
            return *point;
        }
    }
    return {-1, -1};
}

std::string RVUsualMeths::timeStampToUTCHSM(const int64_t& stamp)
{
    return formatUtc(stamp, "%H:%M:%S");
}

std::string RVUsualMeths::timeStampToUTCDate(const int64_t& stamp)
{
    return formatUtc(stamp, "%Y-%m-%d  %H:%M:%S");
}

std::string RVUsualMeths::timeStampToServerLocalDate(const int64_t& stamp)
{
    // The stamp is shifted first and then formatted as UTC, so the device's own zone plays no
    // part.
    return formatUtc(inServerZone(stamp), "%Y-%m-%d  %H:%M:%S");
}

std::string RVUsualMeths::timeStampToServerLocalYMD(const int64_t& stamp)
{
    return formatUtc(inServerZone(stamp), "%Y-%m-%d");
}

// Counts from 0 for Sunday to 6 for Saturday, as tm_wday does.
int RVUsualMeths::timeStampToServerLocalDayOfWeek(const int64_t& stamp)
{
    const auto seconds = static_cast<std::time_t>(inServerZone(stamp));
    std::tm time{};
    gmtime_r(&seconds, &time);
    return time.tm_wday;
}

std::string RVUsualMeths::timeStampToHMS(const int64_t& stamp)
{
    return formatLocal(stamp, "%H:%M:%S");
}

std::string RVUsualMeths::timeStampToDate(const int64_t& stamp)
{
    return formatLocal(stamp, "%Y-%m-%d  %H:%M:%S");
}

std::string RVUsualMeths::timeStampToYMD(const int64_t& stamp)
{
    return formatLocal(stamp, "%Y-%m-%d");
}

// This is the UTC day, without the server's offset, so near midnight it can differ from
// timeStampToServerLocalYMD.
std::string RVUsualMeths::timeStampToWorldYMD(const int64_t& stamp)
{
    return formatUtc(stamp, "%Y-%m-%d");
}

std::string RVUsualMeths::timeStampToDHM(const int64_t& stamp)
{
    return formatLocal(stamp, "%Y-%m-%d  %H:%M");
}

std::string RVUsualMeths::timeStampToMD(const int64_t& stamp)
{
    return formatLocal(stamp, "%m-%d");
}

std::string RVUsualMeths::timeStampToHour(const int64_t& stamp)
{
    return formatLocal(stamp, "%H:%M");
}

// Negative time counts as 0, and hours run on past a day: 90061 seconds with ":" give "25:01:01".
std::string RVUsualMeths::timeLeftToCountDown(int seconds, const std::string& separator)
{
    seconds = std::max(seconds, 0);
    const int hours = seconds / kSecondsPerHour;
    const int minutes = (seconds % kSecondsPerHour) / kSecondsPerMinute;
    const int secs = seconds % kSecondsPerMinute;
    return twoDigits(hours) + separator + twoDigits(minutes) + separator + twoDigits(secs);
}

int64_t RVUsualMeths::UTCDataToTimeStamp(const std::string& text)
{
    std::tm time{};
    strptime(text.c_str(), "%Y-%m-%d-%H-%M-%S", &time);
    // Daylight saving is left to the C library to decide.
    time.tm_isdst = -1;
    // mktime reads the fields in the device's zone, so this pairs with the local formatters such
    // as timeStampToDate, not with the UTC ones.
    return static_cast<int64_t>(std::mktime(&time));
}

std::string RVUsualMeths::getResString(int amount)
{
    std::string digits = std::to_string(std::max(amount, 0));
    // Works from the right so that the positions still to come stay valid: "1234567" becomes
    // "1234,567", then "1,234,567". The loop ends at 0, which keeps a comma from leading
    // "100,000".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

// Numbers below 1000, negative ones included, are written whole; larger ones get one decimal and a
// letter: 1500 gives "1.5K".
std::string RV_ITOA_K(int64_t number)
{
    constexpr double kThousand = 1000;
    // Indexed by the number of divisions by 1000. The space at 0 only fills the place, as any
    // number that gets this far is divided at least once; the largest 64-bit number reaches 6,
    // "E".
    static constexpr std::string_view kMagnitudes = " KMGTPE";
    if (number < 1000) {
        return std::to_string(number);
    }
    double value = static_cast<double>(number);
    size_t magnitude = 0;
    while (value / kThousand >= 1) {
        value /= kThousand;
        ++magnitude;
    }
    return fmt::sprintf("%.1f", value) + kMagnitudes[std::min(magnitude, kMagnitudes.size() - 1)];
}
