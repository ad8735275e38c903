// Tables for the record tests, given as the XML that the table store reads, and a fresh world state for each test.
#pragma once

#include "Ext/RVConfigAnalyzer.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace record_testing {

/// A dictionary of text values, as the converters make them.
inline engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

inline engine::Array* list(std::initializer_list<engine::Ref*> objects)
{
    return engine::Array::create(objects);
}

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<engine::SteppedClock>();
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
    }

    void TearDown() override
    {
        WorldData::clearData();
        RVConfigAnalyzer::clean();
        engine::Clock::set(nullptr);
    }

    /// Loads one table: `<Group name="..."><row id="..." column="..."/></Group>`.
    void loadTable(const std::string& xml)
    {
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    engine::SteppedClock& clock() { return *m_clock; }

private:
    engine::SteppedClock* m_clock = nullptr;
};

} // namespace record_testing
