// The value forms of the record dictionaries, and a writer that puts them under their keys.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace record_forms {

/// The nearest 32-bit value: sums and differences of a peer's numbers are made in 64 bits and never wrap.
constexpr int32_t clamp32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

/// The low 32 bits of an amount, read as a signed number.
constexpr int32_t low32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

/// Truncation toward zero that saturates at the 32-bit limits; not-a-number gives 0.
int32_t truncate32(double value);

engine::String* decimal(int32_t value);
engine::String* decimal64(int64_t value);
engine::String* text(const std::string& value);
/// The portrait picture of a portrait number.
std::string portraitName(int32_t pic);
/// The alliance flag picture of a flag number; empty for 0.
std::string flagImageName(int32_t icon);
/// The language code of a language number.
std::string languageCode(int32_t number);
/// The text of a mail's title or message key; a mail without one (0) has no such text.
std::string mailKeyText(int32_t key);

/// Writes values under keys of one dictionary, in the order of the calls.
class Writer {
public:
    explicit Writer(engine::Dictionary* target) : m_target(target) {}

    Writer& decimal(std::string_view key, int32_t value);
    Writer& decimal64(std::string_view key, int64_t value);
    /// "1" or "0".
    Writer& flag(std::string_view key, bool value);
    Writer& text(std::string_view key, const std::string& value);
    Writer& empty(std::string_view key);
    Writer& portrait(std::string_view key, int32_t pic);
    Writer& flagImage(std::string_view key, int32_t icon);
    Writer& language(std::string_view key, int32_t number);
    /// Any object: a nested dictionary or an array.
    Writer& object(std::string_view key, engine::Ref* value);

    engine::Dictionary* dict() const { return m_target; }

private:
    engine::Dictionary* m_target = nullptr;
};

/// A new autoreleased dictionary appended to the list; the writer fills it.
Writer appendDict(engine::Array* list);

/// The sum of a list's counts, made in 64 bits.
template <class List, class Count>
int32_t sumOf(const List& list, Count count)
{
    int64_t total = 0;
    for (const auto& entry : list) {
        total += count(entry);
    }
    return clamp32(total);
}

} // namespace record_forms
