/*
 * Unwraps packed table files and checks which ones are refused, an empty string being the sign of
 * refusal. A file is a ten-character tag, a base64 body and 32 lower-case hex digits, the MD5 of
 * the first half of the encoded body.
 */
#include "Ext/RVFileIntegrity.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

namespace {

std::string unwrap(const std::string& file)
{
    RVFileIntegrity integrity;
    return integrity.getDecData(file.data(), file.size());
}

/// A body and its tail, before the tag is put in front.
std::string wrapBody(const std::string& body)
{
    // The digest is taken over the encoded text, and the halving rounds down.
    return "AesEncrypt" + body + rvdigest::md5Hex(std::string_view(body).substr(0, body.size() / 2));
}

TEST(RVFileIntegrity, UnwrapsTheTextOfACorrectFile)
{
    const std::string xml = "<Group name=\"items\"><r id=\"1\"/></Group>";
    EXPECT_EQ(unwrap(testing_content::wrapTable(xml)), xml);
}

TEST(RVFileIntegrity, RefusesDamagedFiles)
{
    const std::string good = testing_content::wrapTable("<Group name=\"items\"/>");
    std::string upperTail = good;
    for (size_t i = upperTail.size() - 32; i < upperTail.size(); ++i) {
        upperTail[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperTail[i])));
    }
    std::string firstHalfChanged = good;
    // Index 11 is the second body character, after the tag at 0 to 9, so the digest covers it.
    firstHalfChanged[11] = firstHalfChanged[11] == 'A' ? 'B' : 'A';
    // The minimum of 42 is 10 for the tag plus 32 for the tail. "!!!!" carries a matching digest
    // and is refused because nothing decodes.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"shorter than 42 bytes", good.substr(0, 41)},  {"tag alone, short", "AesEncrypt"},
        {"exactly 42 bytes: empty body", wrapBody("")}, {"tag in another case", "aesencrypt" + good.substr(10)},
        {"a line end appended", good + "\n"},           {"upper-case tail", upperTail},
        {"first half changed", firstHalfChanged},       {"body decodes to nothing", wrapBody("!!!!")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unwrap(c.file), "") << c.what;
    }
}

TEST(RVFileIntegrity, TheDigestCoversOnlyTheFirstHalfOfTheBody)
{
    // Twelve characters: the digest covers the first six; the last six decode to "xyzw" and still count.
    const std::string body = engine::base64::encode("abcdefxyz");
    std::string changed = body;
    // The body YWJjZGVmeHl6 ends in A instead of 6, so the text becomes "abcdefxy@" under an
    // unchanged digest.
    changed[body.size() - 1] = changed[body.size() - 1] == 'A' ? 'B' : 'A';
    const std::string file =
        "AesEncrypt" + changed + rvdigest::md5Hex(std::string_view(body).substr(0, body.size() / 2));
    EXPECT_FALSE(unwrap(file).empty());
    EXPECT_NE(unwrap(file), "abcdefxyz");
}

TEST(RVFileIntegrity, AnOddBodyLeavesTheMiddleCharacterOutsideTheDigest)
{
    // Nine characters: the digest covers the first four, and the middle one (index 4) is not covered.
    const std::string digest = rvdigest::md5Hex("QUJD");
    // Both bodies start with QUJD, so one digest fits both. The X after the padding makes the
    // length odd and adds no text.
    EXPECT_EQ(unwrap("AesEncrypt" + std::string("QUJDRA==X") + digest), "ABCD");
    EXPECT_EQ(unwrap("AesEncrypt" + std::string("QUJDQQ==X") + digest), "ABCA");
}

TEST(RVFileIntegrity, SkipsCharactersOutsideTheAlphabetAndStopsAtPadding)
{
    // The digest counts the skipped characters too: 7 of these 14.
    const std::string body = "QU\nJD RA==QUJD";
    EXPECT_EQ(unwrap(wrapBody(body)), "ABCD");
}

TEST(RVFileIntegrity, CutsTheTextAtAZeroByte)
{
    // The explicit length of 9 keeps the zero byte and "tail" in the input.
    EXPECT_EQ(unwrap(testing_content::wrapTable(std::string("<a/>\0tail", 9))), "<a/>");
}

} // namespace
