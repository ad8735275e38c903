/*
 * Checks the byte layout of the frames in both directions, the reader that cuts a client's byte
 * stream into items, and the parser of the authentication line. Encoders supply the input of the
 * reader tests, while hand-written bytes pin the layout itself. A stream starts with one
 * authentication line, and request frames follow it. Items are taken with next() after feed(),
 * until it returns nothing.
 */
#include "sandbox/Frame.h"

#include <gtest/gtest.h>

namespace sandbox {
namespace {

// Builds a string from numbers, so that zero bytes are kept; a plain literal converted to a string
// would end at the first one.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

TEST(Frame, ServerFrameIsBigEndianWithTheLengthOfBodyPlusSix)
{
    // The length field takes four bytes and does not count itself: 2 bytes of body plus 2 of id
    // and 4 of sequence give 8. Id 536 is 0x0218.
    EXPECT_EQ(encodeServerFrame(536, 0x01020304, "ab"), bytes({0, 0, 0, 8, 0x02, 0x18, 1, 2, 3, 4, 'a', 'b'}));
    EXPECT_EQ(encodeServerFrame(535, 0, ""), bytes({0, 0, 0, 6, 0x02, 0x17, 0, 0, 0, 0}));
}

TEST(Frame, ReadsTheAuthenticationLineAndThenRequestsHoweverTheBytesArrive)
{
    const std::string stream = encodeAuthLine("a,1000001,4817302955168") + encodeRequestFrame(1043, 0, "") +
                               encodeRequestFrame(1058, 7, "xyz");
    // A heartbeat frame is 8 bytes: length 6, id 1043, the sequence number.
    EXPECT_EQ(encodeRequestFrame(1043, 5, ""), bytes({0, 6, 0x04, 0x13, 0, 0, 0, 5}));

    // Single bytes split every field, threes cut across field borders, and the whole stream at
    // once makes one feed yield all three items.
    for (size_t chunk : {size_t{1}, size_t{3}, stream.size()}) {
        ClientStreamReader reader;
        std::vector<ClientStreamReader::Item> items;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            reader.feed(std::string_view(stream).substr(at, chunk));
            while (auto item = reader.next()) {
                items.push_back(std::move(*item));
            }
        }
        ASSERT_EQ(items.size(), 3u) << "chunks of " << chunk;
        EXPECT_EQ(std::get<AuthLine>(items[0]).text, "a,1000001,4817302955168");
        EXPECT_EQ(std::get<RequestFrame>(items[1]).id, 1043);
        const auto& version = std::get<RequestFrame>(items[2]);
        EXPECT_EQ(version.id, 1058);
        EXPECT_EQ(version.sequence, 7u);
        EXPECT_EQ(version.body, "xyz");
        EXPECT_EQ(reader.pending(), 0u);
        EXPECT_FALSE(reader.broken());
    }
}

TEST(Frame, ALengthShorterThanTheHeaderBreaksTheStreamForGood)
{
    ClientStreamReader reader;
    reader.feed(encodeAuthLine("a,1,2"));
    ASSERT_TRUE(reader.next());
    // The length 5 cannot hold the 6 bytes of id and sequence. All five announced bytes are
    // present, so the refusal is not a wait for more.
    reader.feed(bytes({0, 5, 4, 19, 0, 0, 0}));
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.broken());
    reader.feed(encodeRequestFrame(1043, 1, ""));
    EXPECT_FALSE(reader.next()) << "nothing is read after the break";
}

TEST(Frame, AnIncompleteFrameWaitsForTheRest)
{
    ClientStreamReader reader;
    reader.feed(encodeAuthLine("a,1,2"));
    ASSERT_TRUE(reader.next());
    // The frame has 1008 bytes, so the cut at 500 falls inside the body.
    const std::string frame = encodeRequestFrame(1044, 3, std::string(1000, 'x'));
    reader.feed(std::string_view(frame).substr(0, 500));
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.broken());
    reader.feed(std::string_view(frame).substr(500));
    auto item = reader.next();
    ASSERT_TRUE(item);
    EXPECT_EQ(std::get<RequestFrame>(*item).body.size(), 1000u);
}

// The line needs the leading "a" and two further fields. Fields may be empty, but not absent.
TEST(Frame, AuthenticationLineFields)
{
    struct Case {
        const char* text;
        bool ok;
        const char* loginId;
        const char* credential;
    };
    const Case cases[] = {
        {"a,1000001,4817302955168", true, "1000001", "4817302955168"},
        {"a,,", true, "", ""},
        {"a,1000001", false, "", ""},
        {"b,1000001,4817302955168", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto fields = parseAuthLine(c.text);
        ASSERT_EQ(fields.has_value(), c.ok) << c.text;
        if (fields) {
            EXPECT_EQ(fields->loginId, c.loginId);
            EXPECT_EQ(fields->credential, c.credential);
        }
    }
}

} // namespace
} // namespace sandbox
