#include "net/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BufferTest, GrowsToTwiceItsSizeOrToWhatIsNeededWithRoomToSpare)
{
    struct Case {
        int capacity;
        int held;
        int appended;
        int grownTo;
    };
    const Case cases[] = {
        {32'768, 32'768, 1, 65'536}, // doubling is enough
        {0, 0, 1, 1'025},            // nothing to double
        {100, 50, 2'000, 3'074},     // doubling falls short: what is needed plus 1,024
    };
    for (const Case& c : cases) {
        Buffer buffer(c.capacity);
        const std::string held(c.held, 'h');
        ASSERT_TRUE(buffer.Write(held.data(), c.held));
        const std::string appended(c.appended, 'a');
        ASSERT_TRUE(buffer.Write(appended.data(), c.appended));
        EXPECT_EQ(buffer.GetCapacity(), c.grownTo) << c.capacity << "+" << c.appended;
        EXPECT_EQ(buffer.GetSize(), c.held + c.appended);
        EXPECT_EQ(std::string(buffer.GetBufferOffset() + c.held, c.appended), appended);
    }
}

TEST(BufferTest, ReadTakesFromTheFrontOrNothingAtAll)
{
    Buffer buffer(8);
    buffer.Write("abcdef", 6);
    char taken[8] = {};
    EXPECT_FALSE(buffer.Read(taken, 7));
    EXPECT_EQ(buffer.GetSize(), 6);
    ASSERT_TRUE(buffer.Read(taken, 2));
    EXPECT_EQ(std::string(taken, 2), "ab");
    EXPECT_EQ(std::string(buffer.GetBufferOffset(), 4), "cdef");
    buffer.Remove(4);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetSpace(), 8);
}

TEST(BufferTest, ValuesAndTextsGoInAsTheyLieInMemory)
{
    Buffer buffer;
    buffer.Write(uint16_t{0x0413});
    uint16_t machine = 0x0413;
    EXPECT_EQ(std::memcmp(buffer.GetBufferOffset(), &machine, 2), 0);
    buffer.Clear();

    buffer.Write(std::string("abc"));
    EXPECT_EQ(buffer.GetSize(), 7);
    std::string back;
    ASSERT_TRUE(buffer.Read(back));
    EXPECT_EQ(back, "abc");

    // A text whose bytes fall short keeps its length taken.
    buffer.Write(int32_t{5});
    buffer.Write("xy", 2);
    EXPECT_FALSE(buffer.Read(back));
    EXPECT_EQ(buffer.GetSize(), 2);
}

} // namespace
