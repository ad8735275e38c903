/*
 * Pins the text that LOGGER gives a message: entries in braces, joined by commas, with a type tag
 * before the key and its value after a colon.
 */
#include "net/LOGGER.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggerTest, DictionaryTextsTagEveryValueByItsKind)
{
    engine::Dictionary* inner = engine::Dictionary::create();
    inner->setObject(engine::Integer::create(3), "n");
    engine::Array* list = engine::Array::create({engine::String::create("a"), engine::Integer::create(5), inner});

    engine::Dictionary* message = engine::Dictionary::create();
    message->setObject(engine::String::create("7"), "zone");
    message->setObject(engine::Integer::create(12), "level");
    message->setObject(list, "list");
    message->setObject(engine::Bool::create(true), "flag");

    // Values inside an array carry no tag of their own, but a nested dictionary tags its entries
    // again. A Bool has no kind of its own here, so both its tag and its value read "other data
    // type".
    EXPECT_EQ(LOGGER::msgToString(message), "{(string)zone:7,(int)level:12,(array)list:a,5,{(int)n:3},"
                                            "(other data type)flag:other data type}");
    EXPECT_EQ(LOGGER::msgToString(nullptr), "{}");
    EXPECT_EQ(LOGGER::clientMsgToString(), "[client]{}");
    EXPECT_EQ(LOGGER::serverMsgToString(inner), "[server]{(int)n:3}");
}

TEST(LoggerTest, AnArraysValuesAreSeparatedByPositionEvenWhenOneIsEmpty)
{
    engine::Dictionary* message = engine::Dictionary::create();
    // The comma depends on the position, not on the text so far: an empty first value still gives
    // ":,x".
    message->setObject(engine::Array::create({engine::String::create(""), engine::String::create("x")}), "list");
    EXPECT_EQ(LOGGER::msgToString(message), "{(array)list:,x}");
}

} // namespace
