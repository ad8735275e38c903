// The boxed text object. Texts may hold NUL bytes.
#pragma once

#include "engine/base/Ref.h"

#include <fmt/printf.h>

#include <string>
#include <string_view>

namespace engine {

class String : public Ref {
public:
    String() = default;
    explicit String(std::string text) : m_text(std::move(text)) {}

    static String* create(std::string text);
    /// printf-style: the game's "%d" texts.
    template <class... Args>
    static String* createWithFormat(std::string_view format, const Args&... args)
    {
        return create(fmt::sprintf(format, args...));
    }

    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    size_t length() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    void setString(std::string text) { m_text = std::move(text); }
    int compare(std::string_view other) const { return std::string_view(m_text).compare(other); }
    bool isEqual(const String* other) const { return other && other->m_text == m_text; }

    /// The sign and leading digits; 0 when there are none.
    int intValue() const;
    unsigned uintValue() const;
    long long longValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// False only for "", "0" and "false".
    bool boolValue() const;

    /// The conversions of the value methods, for plain text.
    static long long toLong(std::string_view text);
    static double toDouble(std::string_view text);
    static bool toBool(std::string_view text);

private:
    std::string m_text;
};

} // namespace engine
