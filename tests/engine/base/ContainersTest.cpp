/*
 * Exercises the text, dictionary and array types at their edges: how texts convert to numbers and
 * truth values, in which order dictionary entries come back, and what sorting and removal do to an
 * array. Texts are tried as plain values on the stack, while the container tests fill their
 * containers with objects from create(). Such objects belong to the innermost AutoreleasePool, so
 * each test that calls create() opens a pool before anything else.
 */
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TextCase {
    std::string_view text;
    int asInt;
    bool asBool;
    double asDouble;
};

TEST(String, ConversionsFollowTheLeadingDigitsAndTheThreeFalseTexts)
{
    // The match with the three false texts is exact, so "False" and "00" are true although both
    // read as the number 0. A number past the int range stops at INT_MAX, while the double keeps
    // its full value.
    const TextCase cases[] = {
        {"", 0, false, 0},
        {"0", 0, false, 0},
        {"false", 0, false, 0},
        {"42", 42, true, 42},
        {"-17abc", -17, true, -17},
        {"  +8", 8, true, 8},
        {"abc", 0, true, 0},
        {"3.75", 3, true, 3.75},
        {"False", 0, true, 0},
        {"00", 0, true, 0},
        {"99999999999", INT_MAX, true, 99999999999.0},
    };
    for (const TextCase& c : cases) {
        const String text{std::string(c.text)};
        EXPECT_EQ(text.intValue(), c.asInt) << c.text;
        EXPECT_EQ(text.boolValue(), c.asBool) << c.text;
        EXPECT_DOUBLE_EQ(text.doubleValue(), c.asDouble) << c.text;
    }
}

TEST(String, HoldsNulBytesAndFormatsPrintfStyle)
{
    AutoreleasePool pool;
    // The length is passed because a plain literal would end at the zero byte and leave only "a".
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(String::create(withNul)->length(), 3u);
    EXPECT_EQ(String::createWithFormat("%d of %s", 3, "five")->getString(), "3 of five");
}

TEST(Dictionary, IteratesInInsertionOrderAndReplacesInPlace)
{
    AutoreleasePool pool;
    Dictionary dictionary;
    for (const char* key : {"zeta", "alpha", "mid"})
        dictionary.setObject(String::create(key), key);
    // Setting a key that exists keeps its place, but removing a key gives the place up. From zeta,
    // alpha, mid the order therefore becomes zeta, mid, alpha.
    dictionary.setObject(String::create("again"), "zeta");
    dictionary.removeObjectForKey("alpha");
    dictionary.setObject(String::create("last"), "alpha");
    std::vector<std::string> order;
    for (const auto& entry : dictionary)
        order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "mid", "alpha"}));
    EXPECT_EQ(dictionary.valueForKey("zeta").getString(), "again");
    EXPECT_EQ(dictionary.objectForKey("mid"), dictionary.entries()[1].value.get());
}

TEST(Dictionary, MissingKeysAndValuesThatAreNotTextReadAsTheEmptyText)
{
    AutoreleasePool pool;
    Dictionary dictionary;
    dictionary.setObject(Integer::create(5), "number");
    EXPECT_EQ(dictionary.valueForKey("number").getString(), "");
    EXPECT_EQ(dictionary.valueForKey("absent").intValue(), 0);
    EXPECT_EQ(dictionary.objectForKey(7), nullptr) << "an integer key in a text dictionary finds nothing";
}

TEST(Dictionary, IntegerKeysKeepTheirOrderAndCopiesShareTheValues)
{
    AutoreleasePool pool;
    Dictionary dictionary;
    // The first key decides the kind of the dictionary, so the text key tried at the end adds
    // nothing. Key 20 stays ahead of 10 because keys are kept as inserted, not sorted.
    dictionary.setObject(String::create("b"), intptr_t{20});
    dictionary.setObject(String::create("a"), intptr_t{10});
    Array* keys = dictionary.allKeys();
    ASSERT_EQ(keys->count(), 2u);
    EXPECT_EQ(keys->objectAt<Integer>(0)->getValue(), 20);
    const Dictionary copy = dictionary;
    EXPECT_EQ(copy.getReferenceCount(), 1u);
    EXPECT_EQ(copy.valueForKey(intptr_t{10}).getString(), "a");
    dictionary.setObject(String::create("text key"), "x");
    EXPECT_EQ(dictionary.count(), 2u) << "a text key is refused in an integer dictionary";
}

TEST(Array, SortPlacesAAfterBWhenTheComparatorAnswersTrue)
{
    AutoreleasePool pool;
    Array* array = Array::create();
    for (int v : {3, 9, 1, 7, 7, 2})
        array->addObject(Integer::create(v));
    // "a is below b" places a after b: from the highest to the lowest.
    array->sort(
        [](Ref* a, Ref* b) { return static_cast<Integer*>(a)->getValue() < static_cast<Integer*>(b)->getValue(); });
    std::vector<int> values;
    for (const auto& item : *array)
        values.push_back(static_cast<Integer*>(item.get())->getValue());
    EXPECT_EQ(values, (std::vector<int>{9, 7, 7, 3, 2, 1}));
    // A comparator that is no ordering at all must not break the array.
    array->sort([](Ref*, Ref*) { return true; });
    // Only the count is checked, since a comparator that contradicts itself defines no order to
    // compare with.
    EXPECT_EQ(array->count(), 6u);
}

TEST(Array, RemovalOfAnObjectThatOwnsTheArrayIsSafe)
{
    AutoreleasePool pool;
    struct Owner : Ref {
        RefPtr<Array> list{Array::create()};
    };
    auto* owner = new Owner();
    // The count goes to 2 here and back to 1 with release(). Removing the object then destroys the
    // owner, whose list member gives up its reference to the array during that same call, so owner
    // must not be used afterwards.
    owner->list->addObject(owner);
    owner->release();
    // The array holds the last reference to its owner.
    owner->list->removeObject(owner);
    SUCCEED();
}

} // namespace
} // namespace engine
