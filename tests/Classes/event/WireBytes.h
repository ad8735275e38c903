#pragma once
// Wire bytes written as hex text ("1A 03 76"), so that expected encodings read as they were worked out.

#include <google/protobuf/message.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wiretest {

/// The bytes that `hex` spells, two digits a byte; spaces are ignored.
inline std::string fromHex(std::string_view hex)
{
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            throw std::invalid_argument("not a hex digit in " + std::string(hex));
        }
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits in " + std::string(hex));
    }
    return out;
}

/// `bytes` as upper-case hex, a space between bytes.
inline std::string toHex(std::string_view bytes)
{
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.push_back(kDigits[byte / 16]);
        out.push_back(kDigits[byte % 16]);
    }
    return out;
}

/// `hex` in the spelling of toHex, so that two spellings of the same bytes compare equal.
inline std::string normalHex(std::string_view hex)
{
    return toHex(fromHex(hex));
}

using MessagePtr = std::unique_ptr<google::protobuf::Message>;

/// A message of type T, filled by `fill`.
template <class T, class Fill>
MessagePtr build(Fill fill)
{
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

} // namespace wiretest
