// The converter tests: a content folder with the language texts the converters look up, a fresh world state, and
// readers of the dictionaries they fill.
#pragma once

#include "../model/ModelFixture.h"

#include "receive/ReceiveUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace converter_testing {

inline constexpr const char* kConverterTexts = "7=The march cannot leave\n"
                                               "520=Treasure chest\n"
                                               "180001=Throne\n"
                                               "181000=Fortress\n"
                                               "181005=Garrison\n"
                                               "180129=You are king\n"
                                               "200500=Report title\n"
                                               "200501=Report body\n";

/// The keys of a dictionary, in the order they were written.
inline std::vector<std::string> keysOf(const engine::Dictionary* dict)
{
    std::vector<std::string> keys;
    if (dict) {
        for (const auto& entry : *dict) {
            keys.push_back(entry.key);
        }
    }
    return keys;
}

/// The text under a key; a test fails when the value is not a text.
inline std::string textOf(const engine::Dictionary* dict, const char* key)
{
    if (!dict || !dict->objectForKey(key)) {
        return "<missing>";
    }
    const auto* value = dict->objectAs<engine::String>(key);
    return value ? value->getString() : "<not a text>";
}

inline engine::Dictionary* dictOf(const engine::Dictionary* dict, const char* key)
{
    return dict ? dict->objectAs<engine::Dictionary>(key) : nullptr;
}

inline engine::Array* arrayOf(const engine::Dictionary* dict, const char* key)
{
    return dict ? dict->objectAs<engine::Array>(key) : nullptr;
}

inline engine::Dictionary* entryOf(const engine::Array* list, size_t index)
{
    return list ? list->objectAt<engine::Dictionary>(index) : nullptr;
}

inline bool has(const engine::Dictionary* dict, const char* key)
{
    return dict && dict->objectForKey(key);
}

/// One text that an entry of a list should hold: the entry's index, the key and the text.
struct EntryText {
    size_t index;
    const char* key;
    std::string text;
};

/// Checks that the list has `count` entries and that they hold the texts.
inline void expectEntries(const engine::Array* list, size_t count, std::initializer_list<EntryText> expected)
{
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), count);
    for (const EntryText& e : expected) {
        EXPECT_EQ(textOf(entryOf(list, e.index), e.key), e.text) << "entry " << e.index << ", " << e.key;
    }
}

class ConverterTest : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        writeFile("regional/language_en.ini", std::string(model_testing::kTexts) + kConverterTexts);
        RegionalController::shared()->loadLanguageINI();
    }

    /// A new dictionary for a converter to fill.
    static engine::Dictionary* fresh() { return engine::Dictionary::create(); }
};

} // namespace converter_testing
