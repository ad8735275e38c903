/*
 * Boxes text in pool-managed objects and reads numbers and truth values out of it. The value
 * methods pass the stored text to the static converters, and the narrower ones then fit the result
 * to their own type. Text without a number reads as zero instead of raising an error.
 */
#include "engine/base/String.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <limits>

namespace engine {

String* String::create(std::string text)
{
    auto* object = new String(std::move(text));
    // The new object's single reference goes to the pool, so a caller that keeps the result past
    // the next drain must retain it.
    object->autorelease();
    return object;
}

namespace {

std::string_view skipSpace(std::string_view text)
{
    // The cast matters: `isspace` is undefined for negative values, which bytes above 127 give
    // where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

} // namespace

long long String::toLong(std::string_view text)
{
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Saturates instead of overflowing.
    unsigned long long value = 0;
    constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;
    for (char c : text) {
        // Trailing text is ignored: "12px" gives 12, and a lone "-" gives 0.
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value >= kLimit) {
            value = kLimit;
            break;
        }
    }
    if (negative)
        return value >= kLimit ? LLONG_MIN : -static_cast<long long>(value);
    return value >= kLimit ? LLONG_MAX : static_cast<long long>(value);
}

double String::toDouble(std::string_view text)
{
    text = skipSpace(text);
    // `from_chars` accepts a minus sign but not a plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

bool String::toBool(std::string_view text)
{
    // An exact match without trimming, so " 0" and "False" are both true.
    return !(text.empty() || text == "0" || text == "false");
}

int String::intValue() const
{
    const long long value = toLong(m_text);
    // Clamps instead of wrapping: "3000000000" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

unsigned String::uintValue() const
{
    return static_cast<unsigned>(toLong(m_text));
}

long long String::longValue() const
{
    return toLong(m_text);
}

float String::floatValue() const
{
    return static_cast<float>(toDouble(m_text));
}

double String::doubleValue() const
{
    return toDouble(m_text);
}

bool String::boolValue() const
{
    return toBool(m_text);
}

} // namespace engine
