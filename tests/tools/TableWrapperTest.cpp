// The wrapper of the configuration tables, against the file layout the game's reader checks.
#include "tools/content/TableWrapper.h"
#include "tools/content/Files.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <vector>

namespace {

using namespace content;

/// Standard Base64 decoding by another hand, so that the encoder is not checked against itself.
std::string decodeWithOpenSsl(std::string_view base64)
{
    // EVP_DecodeBlock turns four characters into three bytes, so a buffer as long as the input has
    // room to spare.
    std::vector<unsigned char> out(base64.size());
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                       static_cast<int>(base64.size()));
    // EVP_DecodeBlock counts the bytes that padding stands for as output, so each trailing '='
    // takes one off: "YQ==" decodes to length 3, and 3 - 2 leaves the single byte "a".
    size_t padding = 0;
    for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) {
        ++padding;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(length) - padding);
}

TEST(TableWrapper, LaysOutTagBodyAndDigestOfTheFirstHalf)
{
    // The first two texts are 17 and 18 bytes long, which gives one '=' and none; the third adds
    // bytes outside ASCII and a final line end.
    for (const std::string& xml : {std::string("<Group name=\"a\"/>"), std::string("<Group name=\"ab\"/>"),
                                   std::string("<Group name=\"abc\"><row id=\"1\" text=\"caf\xc3\xa9\"/></Group>\n")}) {
        const std::string file = wrapTable(xml);
        ASSERT_TRUE(file.starts_with("AesEncrypt")) << xml;
        // The 42 bytes left out are the 10 of the tag and the 32 of the digest.
        const std::string body = file.substr(10, file.size() - 42);
        const std::string tail = file.substr(file.size() - 32);
        // The digest covers the Base64 characters, not the XML: 17 bytes of XML make 24
        // characters, of which the first 12 are hashed.
        EXPECT_EQ(tail, md5Hex(body.substr(0, body.size() / 2))) << xml;
        EXPECT_EQ(tail.find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hex only";
        EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(decodeWithOpenSsl(body), xml);
        EXPECT_EQ(unwrapTable(file), xml);
    }
}

TEST(TableWrapper, RefusesWhatTheReaderRefuses)
{
    const std::string good = wrapTable("<Group name=\"t\"><row id=\"1\"/></Group>");
    std::string upperTail = good;
    for (size_t i = upperTail.size() - 32; i < upperTail.size(); ++i) {
        upperTail[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperTail[i])));
    }
    std::string firstHalfChanged = good;
    // Index 12 is the third character of the body, inside the hashed half. Swapping in another
    // Base64 letter leaves the digest as the only thing that no longer fits.
    firstHalfChanged[12] = firstHalfChanged[12] == 'A' ? 'B' : 'A';
    // The empty body comes with the digest that belongs to it and is exactly 42 bytes long, so
    // neither the digest nor the length gives a reason to refuse it.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a line end after the digest", good + "\n"}, {"an upper-case digest", upperTail},
        {"a changed first half", firstHalfChanged},   {"another tag case", "aesencrypt" + good.substr(10)},
        {"fewer than 42 bytes", good.substr(0, 41)},  {"an empty body", "AesEncrypt" + md5Hex("")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(unwrapTable(c.file)) << c.what;
    }
}

} // namespace
