#include "Ext/RVIORIReader.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_content::ContentTest;

engine::RefPtr<RVIORIReader> table(std::string_view bytes, bool wordList = false)
{
    engine::RefPtr<RVIORIReader> reader = new RVIORIReader();
    reader->release();
    reader->add_lines(bytes, wordList);
    return reader;
}

TEST(RVIORIReader, ReadsKeyValueLinesAsTheyStand)
{
    auto reader = table("a=b=c\n k = v \n#note=x\nsame=1\nsame=2\r\n\r\n   \nno equals\nlast=lost");
    const RVIORIReader::Entries expected = {
        {"a", "b=c"},
        {" k ", " v "},
        {"#note", "x"},
        {"same", "2"},
    };
    EXPECT_EQ(reader->entries(), expected);
}

TEST(RVIORIReader, AWordListKeepsEachLineUnderItsNumber)
{
    auto reader = table("bad\nwords = here\n\nthird\n", true);
    const RVIORIReader::Entries expected = {{"0", "bad"}, {"1", "words = here"}, {"2", "third"}};
    EXPECT_EQ(reader->entries(), expected);
}

TEST(RVIORIReader, FillsPlaceholdersInOrderAndLineBreaks)
{
    auto reader = table("k={0} and {1}\\n{0}\nplain=x\\ny\n");
    EXPECT_EQ(reader->get_object_by_key("plain"), "x\ny");
    EXPECT_EQ(reader->get_object_by_key("k", "2", {"A{1}", "B"}), "AB and B\nAB");
    EXPECT_EQ(reader->get_object_by_key("k", "1", {"A", "B"}), "A and {1}\nA");
    EXPECT_EQ(reader->get_object_by_key("missing", "1", {"A"}), "missing");
}

TEST(RVIORIReader, UsableValues)
{
    auto reader = table("empty=\none= \nfour=    \ntwo=  \ntext=t\n");
    for (const char* key : {"empty", "one", "four", "missing"}) {
        EXPECT_FALSE(reader->isKeyValid(key)) << key;
    }
    for (const char* key : {"two", "text"}) {
        EXPECT_TRUE(reader->isKeyValid(key)) << key;
    }
}

TEST(RVIORIReader, ReplacesListedWordsEverywhere)
{
    auto words = table("0=dog\n1=cat\n2=\n3=*\n4=**\n");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"my DOG", "my **"},          {"hotdogs", "hot**s"},
        {"dog dog dog", "** ** **"},  {"a catalogue of dogs", "a **alogue of **s"},
        {"no match *", "no match *"}, {"Dög", "Dög"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(words->replace_blocked_text(c.text), c.expected) << c.text;
    }
}

TEST(RVIORIReader, ReplacesWideWordsAndFoldsOnlyAsciiLetters)
{
    auto words = table("狗\né\n", true);
    EXPECT_EQ(words->replace_blocked_text("小狗和É和é"), "小**和É和**");
}

TEST(RVIORIReader, RemovesListedCharacters)
{
    auto emoji = table("smile=128512\nbad=notanumber\n");
    EXPECT_EQ(emoji->removeEmoji("hi \xF0\x9F\x98\x80 there"), "hi  there");
    EXPECT_EQ(emoji->removeEmoji("plain text"), "plain text");
}

TEST(RVIORIReader, TextHelpers)
{
    EXPECT_EQ(RVIORIReader::string_replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(RVIORIReader::string_replace("abc", "", "x"), "abc");
    std::vector<std::string> parts;
    RVIORIReader::split_string("k=v=w", "=", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"k", "v=w"}));
    parts.clear();
    RVIORIReader::split_string("none", "=", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"none"}));
}

class RVIORIReaderFiles : public ContentTest {};

TEST_F(RVIORIReaderFiles, TriesTheSecondPathAndAnswersNullWhenNeitherReads)
{
    writeFile("regional/second.ini", "k=second\n");
    auto reader = RVIORIReader::parse_with_file("regional/missing.ini", "regional/second.ini");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->get_object_by_key("k"), "second");
    EXPECT_EQ(reader->getReferenceCount(), 1U);
    EXPECT_FALSE(RVIORIReader::parse_with_file("regional/missing.ini", "regional/gone.ini"));
    EXPECT_FALSE(RVIORIReader::parse_with_badword_file("regional/missing.ini", "regional/gone.ini"));
}

} // namespace
