/*
 * Checks how table text becomes rows, both from plain XML and from the wrapped form. The helpers
 * build a wrapped file from its parts, so the tests can spoil one part at a time and see it
 * refused. Loading returns whether the text was taken, and a refusal also leaves a note in the
 * problems of that Tables object.
 */
#include "sandbox/Tables.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <fmt/format.h>

namespace sandbox {
namespace {

// Base64 gives four characters for every three bytes begun: 5 bytes make (5 + 2) / 3 = 2 groups,
// so 8 characters. EVP_EncodeBlock also writes a zero after them, which falls on the string's own
// terminator, and its return value leaves that zero out.
std::string base64(std::string_view text)
{
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string md5Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two lower-case digits a byte, with leading zeros, give the 32 characters of the tail;
        // the check is strict about the case.
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// The digest covers the first half of the encoded body, not the XML and not the whole body.
std::string wrap(std::string_view xml)
{
    const std::string body = base64(xml);
    return "AesEncrypt" + body + md5Hex(std::string_view(body).substr(0, body.size() / 2));
}

// The sample holds a comment, an escaped ampersand and a row without an id, each of which the
// reader has to cope with.
constexpr const char* kSoldiers = R"(<?xml version="1.0"?>
<!-- troops -->
<Group name="soldier">
  <row id="1001" attack="10" name="Pike &amp; Shield"/>
  <row id="1002" attack="12"/>
  <row attack="3"/>
</Group>)";

TEST(Tables, ReadsAWrappedTableAsTheGameDoes)
{
    Tables tables;
    ASSERT_TRUE(tables.loadText(wrap(kSoldiers), "soldier.xml"));
    const TableRow* row = tables.row("soldier", 1001);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->at("name"), "Pike & Shield");
    EXPECT_EQ(Tables::integer(row, "attack"), 10);
    EXPECT_EQ(Tables::integer(row, "missing", -1), -1);
    EXPECT_EQ(tables.rows("soldier").size(), 2u) << "a row without an id is not kept";
    EXPECT_EQ(tables.row("soldier", 9), nullptr);
    EXPECT_EQ(tables.row("items", 1001), nullptr);
}

TEST(Tables, RefusesAWrappedFileThatFailsItsCheck)
{
    const std::string good = wrap(kSoldiers);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string upper = good;
    // The last 32 characters are the digest; the body before them stays as it was.
    for (size_t i = upper.size() - 32; i < upper.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    }
    std::string firstHalfChanged = good;
    // The prefix takes 10 characters, so index 12 is the third of the body and lies in the half
    // that the digest covers. The choice of letter makes sure that it changes.
    firstHalfChanged[12] = firstHalfChanged[12] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"a line end after the tail", good + "\n"},
        {"an upper-case tail", upper},
        {"a changed first half", firstHalfChanged},
        {"too short", "AesEncrypt" + std::string(31, '0')},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(unwrapTable(c.bytes)) << c.what;
        // A new object for each case keeps the expected number of problems at one.
        Tables tables;
        EXPECT_FALSE(tables.loadText(c.bytes, "soldier.xml")) << c.what;
        EXPECT_EQ(tables.problems().size(), 1u) << c.what;
    }
    EXPECT_EQ(unwrapTable(good), kSoldiers);
}

TEST(Tables, ReadsPlainXmlAndNotesTextThatIsNotATable)
{
    Tables tables;
    EXPECT_TRUE(tables.loadText(kSoldiers, "plain"));
    EXPECT_TRUE(tables.has("soldier"));
    // Two ways to fail: text that is not whole XML, and whole XML whose root is not a Group. The
    // good load before them adds no problem, hence two.
    EXPECT_FALSE(tables.loadText("<Group", "broken"));
    EXPECT_FALSE(tables.loadText("<Other name=\"x\"/>", "other"));
    EXPECT_EQ(tables.problems().size(), 2u);
}

} // namespace
} // namespace sandbox
