// The small JSON reader: parse a text, then read items by key (without regard to case) or index.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    /// A null value.
    Json();
    ~Json();
    Json(const Json&);
    Json& operator=(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json&&) noexcept;

    /// Nothing for malformed or cut-off text, with one log line naming `source` and the place.
    static std::optional<Json> parse(std::string_view text, std::string_view source = "json");

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return type() == Type::Number; }
    /// Members of an object or items of an array.
    size_t size() const;

    /// The member whose key matches without regard to case (an exact match first); null when absent.
    Json item(std::string_view key) const;
    Json at(size_t index) const;
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;

    /// A number as text, a string as it is; the fallback otherwise.
    std::string asString(std::string_view fallback = {}) const;
    /// A number, or a string's leading digits; the fallback otherwise.
    long long asInt(long long fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    std::string getString(std::string_view key, std::string_view fallback = {}) const
    {
        return item(key).asString(fallback);
    }
    long long getInt(std::string_view key, long long fallback = 0) const { return item(key).asInt(fallback); }
    double getDouble(std::string_view key, double fallback = 0) const { return item(key).asDouble(fallback); }
    bool getBool(std::string_view key, bool fallback = false) const { return item(key).asBool(fallback); }

    std::string dump() const;

    struct Node;

private:
    Json(std::shared_ptr<const Node> root, const void* value);
    /// Keeps the parsed tree alive; `m_value` points at a value inside it.
    std::shared_ptr<const Node> m_root;
    const void* m_value = nullptr;
};

} // namespace engine
