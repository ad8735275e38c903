#include "Ext/RVFileIntegrity.h"

#include "Ext/RVDigest.h"

#include <array>
#include <cstdint>

namespace {

/// The value of a Base64 character, or -1 for one outside the alphabet.
constexpr std::array<int8_t, 256> makeBase64Values()
{
    std::array<int8_t, 256> values{};
    for (auto& value : values) {
        value = -1;
    }
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return values;
}
constexpr std::array<int8_t, 256> kBase64Values = makeBase64Values();

/// Lenient decoding: characters outside the alphabet are skipped and the first '=' ends the text.
std::string decodeBase64(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const int value = kBase64Values[static_cast<unsigned char>(c)];
        if (value < 0) {
            continue;
        }
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

} // namespace

std::string RVFileIntegrity::getDecData(const char* bytes, size_t length) const
{
    constexpr size_t kMinimum = kTag.size() + kTailLength;
    if (!bytes || length < kMinimum) {
        return {};
    }
    const std::string_view file(bytes, length);
    if (file.substr(0, kTag.size()) != kTag) {
        return {};
    }
    const std::string_view body = file.substr(kTag.size(), length - kMinimum);
    const std::string_view tail = file.substr(length - kTailLength);
    if (rvdigest::md5Hex(body.substr(0, body.size() / 2)) != tail) {
        return {};
    }
    std::string text = decodeBase64(body);
    if (text.empty()) {
        return {};
    }
    // The XML holds no zero byte; whatever follows one is not part of it.
    if (const size_t zero = text.find('\0'); zero != std::string::npos) {
        text.resize(zero);
    }
    return text;
}
