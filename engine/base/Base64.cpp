/*
 * Turns bytes into padded Base64 text and back. Both directions rest on one alphabet string:
 * encode indexes it by six-bit value, and decode looks characters up in a table built from it at
 * compile time, so the two cannot drift apart. No state is kept between calls, and text that
 * cannot be decoded gives nullopt.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cctype>

namespace engine::base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr int kPad = -2;

// Inverts the alphabet: each character maps to its position, the pad sign to kPad and the other
// byte values to kInvalid.
constexpr std::array<int, 256> makeDecodeTable()
{
    std::array<int, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    table['='] = kPad;
    return table;
}

constexpr auto kDecode = makeDecodeTable();

} // namespace

std::string encode(std::string_view bytes)
{
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter: where char is signed, a byte from 0x80 up would sign-extend and spoil
        // the bits of its neighbours.
        const uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One or two bytes are left over. One byte fills two digits and takes two pads ("M" becomes
    // "TQ=="); two bytes fill three digits and take one.
    if (rest > 0) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t accumulator = 0;
    int bits = 0;
    int digits = 0;
    int pads = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value == kInvalid)
            return std::nullopt;
        if (value == kPad) {
            ++pads;
            continue;
        }
        if (pads > 0)
            return std::nullopt; // data after padding
        ++digits;
        // Old bits are not cleared; they shift off the top of the unsigned value, and the mask
        // below keeps only the byte wanted.
        accumulator = accumulator << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(accumulator >> bits & 0xFF);
        }
    }
    // Padding may be left out, but if present it must complete a group of four: "TQ" and "TQ=="
    // both give "M", while "TQ=" fails.
    if ((digits + pads) % 4 != 0 && pads > 0)
        return std::nullopt;
    // A single digit over carries six bits, too few for a byte. The pad limit also refuses "====",
    // which passes the test above.
    if (digits % 4 == 1 || pads > 2)
        return std::nullopt;
    return out;
}

} // namespace engine::base64
