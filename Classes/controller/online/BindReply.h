// A reply of the account-binding service, as its handlers read it: a result code and the "content" object.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

struct BindReply {
    /// What a text of "content" reads as when it is missing or not a text.
    static constexpr std::string_view kMissingText = "wrong";

    /// "coding", or the handler's default when it is missing or no whole number.
    int code = 0;
    nlohmann::json content = nlohmann::json::object();

    /// The reply of a body: not JSON, or no object, gives the default code and an empty "content".
    static BindReply read(std::string_view body, int defaultCode);

    /// A text of "content"; "wrong" when it is missing.
    std::string text(std::string_view key) const;
    bool has(std::string_view key) const;
    /// A whole number of "content"; 0 when it is missing.
    int integer(std::string_view key) const;
};
