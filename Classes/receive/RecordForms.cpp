/*
 * Turns numbers and strings into the string objects that record dictionaries hold, and puts them
 * under keys through a writer whose calls can be chained. The typed writer methods build their
 * value with the free functions here and end in object(), the one place that touches the target
 * dictionary. Picture names and language codes are looked up by number and then stored as plain
 * text.
 */
#include "receive/RecordForms.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"

#include <cmath>

namespace record_forms {

int32_t truncate32(double value)
{
    // Not-a-number fails both comparisons below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    // Both limits are exact in a double, so testing before the cast keeps out what an int32_t
    // can't hold: 3e9 gives 2147483647, while -2.7 passes both tests and gives -2.
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(whole);
}

engine::String* decimal(int32_t value)
{
    return engine::String::createWithFormat("%d", value);
}

engine::String* decimal64(int64_t value)
{
    return engine::String::createWithFormat("%lld", static_cast<long long>(value));
}

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

std::string portraitName(int32_t pic)
{
    return RVUsualMeths::getPicByIndex(pic, false);
}

std::string flagImageName(int32_t icon)
{
    return RVUsualMeths::getPicByIndex(icon, true);
}

std::string languageCode(int32_t number)
{
    return RVUsualMeths::getLangeuageByFlag(number);
}

std::string mailKeyText(int32_t key)
{
    // A player's conversation carries no title or message key: 0 is none, not a text to look up.
    return key == 0 ? std::string() : langText(std::to_string(key));
}

Writer& Writer::decimal(std::string_view key, int32_t value)
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return object(key, record_forms::decimal(value));
}

Writer& Writer::decimal64(std::string_view key, int64_t value)
{
    return object(key, record_forms::decimal64(value));
}

Writer& Writer::flag(std::string_view key, bool value)
{
    return object(key, record_forms::decimal(value ? 1 : 0));
}

Writer& Writer::text(std::string_view key, const std::string& value)
{
    return object(key, record_forms::text(value));
}

Writer& Writer::empty(std::string_view key)
{
    return object(key, record_forms::text(std::string()));
}

Writer& Writer::portrait(std::string_view key, int32_t pic)
{
    return text(key, portraitName(pic));
}

Writer& Writer::flagImage(std::string_view key, int32_t icon)
{
    return text(key, flagImageName(icon));
}

Writer& Writer::language(std::string_view key, int32_t number)
{
    return text(key, languageCode(number));
}

Writer& Writer::object(std::string_view key, engine::Ref* value)
{
    // A writer over null drops the value but still returns itself, so a chain runs to its end.
    if (m_target) {
        m_target->setObject(value, key);
    }
    return *this;
}

Writer appendDict(engine::Array* list)
{
    auto* entry = engine::Dictionary::create();
    if (list) {
        list->addObject(entry);
    }
    return Writer(entry);
}

} // namespace record_forms
