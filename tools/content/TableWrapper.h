// The integrity wrapper of a configuration table: the tag "AesEncrypt", the table's XML as standard Base64, and the
// MD5 of the first half of that Base64 text as 32 lower-case hexadecimal digits. Nothing is enciphered; the wrapper
// only lets the reader prove that the file is whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view kWrapperTag = "AesEncrypt";
inline constexpr size_t kWrapperDigestLength = 32;

/// The wrapped file's bytes, with no line end after the digest (the reader takes the last 32 bytes as the digest).
std::string wrapTable(std::string_view xml);
/// The XML of a wrapped file, or nothing when the tag, the digest or the Base64 text do not pass; the reader's rules.
std::optional<std::string> unwrapTable(std::string_view bytes);

std::string encodeBase64(std::string_view bytes);

} // namespace content
