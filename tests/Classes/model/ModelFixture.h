// A content folder with a small language table, tables given as XML, a stepped clock and a fresh world state for
// each record test.
#pragma once

#include "../Ext/ContentFixture.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace model_testing {

/// A dictionary of text values, as the converters make them.
inline engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        // Numbers and flags are stored as text too, so a record under test has to convert them
        // itself. setObject takes the value first and the key second.
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

/// Adds an object of any kind under a key and answers the dictionary.
inline engine::Dictionary* with(engine::Dictionary* target, const char* key, engine::Ref* object)
{
    // The target is changed in place and the same pointer comes back, so a nested value can be
    // added inside a constructor argument.
    target->setObject(object, key);
    return target;
}

// Takes any kind of Ref, so one list can mix dictionaries with other objects.
inline engine::Array* list(std::initializer_list<engine::Ref*> objects)
{
    return engine::Array::create(objects);
}

/// The language texts that the record tests read; "{0}" and "{1}" are the values.
inline constexpr const char* kTexts = "100102=System\n"
                                      "105522=Scout report\n"
                                      "105523=Scouted\n"
                                      "105548=Battle: {0}\n"
                                      "105567=Scout warning\n"
                                      "114013=Removed from {0}\n"
                                      "114102=Scout failed\n"
                                      "160501=[All] \n"
                                      "160600=Gathering\n"
                                      "160601=Gathered at {0}\n"
                                      "160800=Scouted a city\n"
                                      "160802=The scouts were caught\n"
                                      "160914={0} attacked {1}\n"
                                      "160915=Draw\n"
                                      "161101=Invitation from {0}\n"
                                      "161106={0} invites you\n"
                                      "161109={0} calls you to move\n"
                                      "161110={0} applies to join\n"
                                      "161111={0} sends an alliance card\n"
                                      "200119=you\n"
                                      "200108=Steel\n"
                                      "210011=Victory\n"
                                      "210012=Defeat\n"
                                      "220163=Capacity {0}\n"
                                      "220164=You\n"
                                      "230635=Your card from {0}\n"
                                      "3000001=Announcements\n"
                                      "3000002=Herald\n"
                                      "137460=Reward\n"
                                      "mailBody=Body {0} {1} {2}\n";

// Gives each test its own clock, language table and world state. The world data, the tables and
// the clock are reached through static access, so whatever a test leaves there would be seen by
// the next one unless TearDown removes it.
class ModelTest : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        // The base goes first because writeFile below relies on what it prepares.
        ContentTest::SetUp();
        auto clock = std::make_unique<engine::SteppedClock>();
        // The typed pointer has to be taken before the move, which leaves the local unique_ptr
        // empty. Clock owns the object from then on, and m_clock only observes it.
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
        // The file must be written before loadLanguageINI is called, or the texts would not be
        // there to load.
        writeFile("regional/language_en.ini", kTexts);
        RegionalController::shared()->loadLanguageINI();
    }

    void TearDown() override
    {
        // Shared state is dropped before the base tears down, in the reverse order of SetUp.
        WorldData::clearData();
        RVConfigAnalyzer::clean();
        // This gives up the stepped clock, so clock() must not be used after it.
        engine::Clock::set(nullptr);
        ContentTest::TearDown();
    }

    /// Loads one table: `<Group name="..."><r id="..." column="..."/></Group>`.
    void loadTable(const std::string& xml)
    {
        // rapidxml parses in place: it needs a writable, zero-terminated buffer, and its nodes
        // point into that buffer. Hence the copy and the added zero. Both the buffer and the
        // document end with this function, so the node passed on is valid only during the call.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        // A failed ASSERT returns from this helper only. The calling test runs on, and its later
        // expectations then fail for want of the table.
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    // Usable from the end of SetUp until TearDown; outside that span the pointer is null or stale.
    engine::SteppedClock& clock() { return *m_clock; }

private:
    engine::SteppedClock* m_clock = nullptr;
};

} // namespace model_testing
