/*
 * Hashes bytes with OpenSSL's one-shot MD5 call and spells the 16-byte digest as text.
 */
#include "Ext/RVDigest.h"

#include <openssl/evp.h>

#include <array>

namespace rvdigest {

std::string md5Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0x3F is written as "3f".
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return text;
}

} // namespace rvdigest
