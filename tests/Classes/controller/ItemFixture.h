// The item controllers against small tables, with the root scene running so that hints and panels can show, a
// record of the notifications they post and of the requests they queue.
#pragma once

#include "../view/popup/PopupFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <arpa/inet.h>
#include <google/protobuf/message.h>
#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace testing_items {

/// The tables of the item tests: one item of each family, the boosts, a few goods and the VIP levels.
inline constexpr const char* kItems = R"(<Group name="items">
  <r id="200300" type="3" type2="0" order="2" name="n200300" para1="1000" para="1000" price="5" icon="i300"/>
  <r id="200310" type="3" type2="1" order="1" name="n200310" para1="1000" price="5" icon="i310"/>
  <r id="200320" type="3" type2="2" order="1" name="n200320" para1="500" price="10" icon="i320"/>
  <r id="200350" type="3" type2="11" order="3" name="n200350" para1="100" price="50" icon="i350"/>
  <r id="200401" type="2" type2="1" order="5" name="n200401" para1="60" price="1" icon="i401" make="5|0|0"/>
  <r id="200410" type="2" type2="7" order="5" name="n200410" para1="1800" price="20" icon="i410" make="9|0|0"/>
  <r id="200501" type="4" type2="1" order="1" name="n200501" para1="300101" price="200" icon="i501"/>
  <r id="200511" type="4" type2="20" order="2" name="n200511" para1="300111" price="150" icon="i511" city_limit="6"/>
  <r id="200601" type="5" type2="0" order="1" name="n200601" price="100" icon="i601"/>
  <r id="200021" type="1" type2="0" order="1" name="n200021" price="300" icon="i021"/>
  <r id="200026" type="1" type2="0" order="2" name="n200026" price="300" icon="i026"/>
  <r id="200020" type="1" type2="0" order="3" name="n200020" price="10" icon="i020"/>
  <r id="200701" type="1" type2="0" order="4" name="n200701" price="50" icon="i701"/>
</Group>)";
// The first column is what para1 of the boost items points to: 200501 leads to 300101 and 200511
// to 300111. Changing an id here means changing it there too.
inline constexpr const char* kBuffs = R"(<Group name="buff">
  <r id="300101" buff="340;1" time="28800" exclusion="340"/>
  <r id="300111" buff="200;25" time="28800" exclusion="201|200"/>
</Group>)";
// The rows are uneven, so changing one can shift several results: 200401 is sold in three of them,
// 800003 and 800002 share priority 3, isUse takes 0, 1 and 2, and 200360 has no row in kItems.
inline constexpr const char* kShop = R"(<Group name="ShopItem">
  <r id="800003" shopItemID="200401" number="5" price="4" isUse="1" type="2" group="4" ishot="1" showPriority="3"/>
  <r id="800001" shopItemID="200401" number="1" price="1" isUse="1" type="2" group="4" ishot="0" showPriority="1"/>
  <r id="800002" shopItemID="200410" number="1" price="20" isUse="1" type="2" group="4" ishot="0" showPriority="3"/>
  <r id="800011" shopItemID="200300" number="1" price="5" isUse="1" type="3" group="1" ishot="1" showPriority="1"/>
  <r id="800012" shopItemID="200401" number="2" price="2" isUse="0" type="2" group="4" ishot="1" showPriority="1"/>
  <r id="800013" shopItemID="200310" number="1" price="5" isUse="1" type="3" group="0" ishot="1" showPriority="1"/>
  <r id="800014" shopItemID="200320" number="1" price="10" isUse="1" type="3" group="7" ishot="1" showPriority="9"/>
  <r id="800015" shopItemID="200350" number="1" price="50" isUse="1" type="1" group="5" ishot="1" showPriority="2"/>
  <r id="800016" shopItemID="200501" number="1" price="200" isUse="2" type="1" group="2" ishot="0" showPriority="1"/>
  <r id="800017" shopItemID="200360" number="1" price="30" isUse="1" type="1" group="5" ishot="0" showPriority="5"/>
</Group>)";
// Level 7004 is absent and painting is set on 7003 but not on 7005, so neither unbroken ids nor
// benefits that carry over to the next level can be assumed.
inline constexpr const char* kVip = R"(<Group name="vip">
  <r id="7000" build="0" free_time="0" painting="0"/>
  <r id="7001" build="0" free_time="5" painting="0"/>
  <r id="7002" build="1" free_time="8" painting="0"/>
  <r id="7003" build="1" free_time="10" painting="1"/>
  <r id="7005" build="1" free_time="15" painting="0"/>
</Group>)";

// One key=text pair per line, with {0} and {1} as places for values. The n-keys match the name
// attributes in kItems; 200350, 200410, 200601, 200020 and 200701 have no text here.
inline constexpr const char* kTexts = "n200300={0} Food\n"
                                      "n200310=Wood Pack\n"
                                      "n200320=Iron Pack\n"
                                      "n200501=Peace Shield\n"
                                      "n200511=Harvest Boost\n"
                                      "n200401=Speed-up\n"
                                      "n200021=Rename Scroll\n"
                                      "n200026=Portrait Frame\n"
                                      "240012=Item Used\n"
                                      "240013=You used {0}.\n"
                                      "240017=Stored {0}.\n"
                                      "240018=Needs keep {0} for {1}.\n"
                                      "240019=Bought {0}.\n"
                                      "240021=Not enough.\n"
                                      "240029=Update first.\n"
                                      "240032=Replace the boost?\n"
                                      "240033=Your stamina is full.\n"
                                      "200280=Not while a march is out.\n";

/// A request waiting in the connection's send buffer.
struct Queued {
    // In host byte order, already converted from the wire.
    uint16_t id = 0;
    // The serialized message without its header. It is binary and may hold zero bytes, so use its
    // size and not a C string length.
    std::string body;
};

// A test acts through the item controllers and then reads what came out: notices for the names it
// observed, sent() or lastSent() for requests, hints() for the texts on screen. The controllers
// are shared by the whole process, so SetUp and TearDown have to keep one test's state out of the
// next.
class ItemTest : public testing_popup::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        auto clock = std::make_unique<engine::SteppedClock>();
        // Ownership passes to engine::Clock on the next line, so this plain pointer is kept to let
        // tests step the time. It is good only until TearDown replaces the clock.
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
        writeConfirmLayout();
        writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
        // The file has to exist before loadLanguageINI reads the texts.
        writeFile("regional/language_en.ini", kTexts);
        RegionalController::shared()->loadLanguageINI();
        for (const char* table : {kItems, kBuffs, kShop, kVip}) {
            loadTable(table);
        }
        // The shop reads its goods once, from the tables of the test that used it first.
        ShopItemNewManager::purgeInstance();
        NetManager::getInstance();
        // Requests from earlier tests may still wait in the connection's buffer. Their number is
        // noted, not cleared, and sent() skips that many.
        m_sentBefore = queued().size();
    }

    void TearDown() override
    {
        // The callbacks hold a pointer to this fixture, so they must go before it is destroyed; a
        // later post would otherwise call into a dead object.
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const std::string& name : m_observed) {
            bus->removeObserver(this, name);
        }
        // These managers outlive the test, so items, goods, VIP and effect state are dropped here
        // and the next test starts from its own tables.
        ToolNewManager::purgeToolData();
        ShopItemNewManager::purgeInstance();
        VipControl::getInstance()->purgeData();
        EffectStatusControl::getInstance()->purgeData();
        WorldData::clearData();
        PopupTest::TearDown();
        RVConfigAnalyzer::clean();
        // Ends the use of the stepped clock from SetUp; clock() must not be called after this.
        engine::Clock::set(nullptr);
    }

    void loadTable(const std::string& xml)
    {
        // rapidxml parses in place: it writes into the text and its nodes point into it. That
        // calls for a writable copy with a closing zero, which must live as long as the document
        // is read.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        // A failed ASSERT leaves only this helper. It marks the test as failed, but the caller
        // carries on with its next line.
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    /// What a notice carries: a number or a text as it is, -1 for nothing, "?" for any other object.
    static std::string objectText(engine::Ref* object)
    {
        if (!object) {
            return "-1";
        }
        if (auto* number = dynamic_cast<engine::Integer*>(object)) {
            return std::to_string(number->getValue());
        }
        if (auto* text = dynamic_cast<engine::String*>(object)) {
            // The quotes keep a text apart from a number: an Integer 5 reads 5, a String 5 reads
            // "5".
            return "\"" + text->getString() + "\"";
        }
        return "?";
    }

    /// Records every post of the name, with what it carries.
    void observe(const std::string& name)
    {
        // Remembered so that TearDown can remove the observer again.
        m_observed.push_back(name);
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, [this, name](engine::Ref* object) { notices.push_back(name + ":" + objectText(object)); }, name);
    }

    static std::vector<Queued> queued()
    {
        // Works on a copy and takes nothing out of the buffer, so it can be called repeatedly and
        // sees the same requests each time.
        Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
        const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
        std::vector<Queued> requests;
        // Each request has an 8-byte header: two bytes of length, two of id and four that are not
        // read here. The loop stops when less than a header is left.
        for (size_t at = 0; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            // Copied byte by byte because a request may begin at an odd offset, where reading a
            // uint16_t directly is not allowed.
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            // The length is in network order and counts the six header bytes after itself. A
            // length of 16 means a body of 10, and the next request begins 18 bytes further on.
            const size_t bodyLength = ntohs(length) - 6u;
            requests.push_back({ntohs(id), bytes.substr(at + 8, bodyLength)});
            at += 8 + bodyLength;
        }
        return requests;
    }

    /// The requests queued since the test began.
    std::vector<Queued> sent() const
    {
        std::vector<Queued> all = queued();
        // With 3 requests noted and 5 now waiting, the last 2 remain. If the buffer has since
        // shrunk below the noted number, the minimum keeps the erase within the list and the
        // result is empty.
        all.erase(all.begin(), all.begin() + static_cast<long>(std::min(m_sentBefore, all.size())));
        return all;
    }

    template <class M>
    M lastSent() const
    {
        // With nothing sent, the test is marked as failed and this default message is returned.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        M message;
        const auto requests = sent();
        EXPECT_FALSE(requests.empty());
        if (!requests.empty()) {
            // The id is not compared, and protobuf bytes do not name their type, so parsing may
            // succeed for the wrong M. Check the id through sent() where the kind of request
            // matters.
            EXPECT_TRUE(message.ParseFromString(requests.back().body));
        }
        return message;
    }

    /// The texts of the floating hints on screen, oldest first.
    std::vector<std::string> hints()
    {
        std::vector<std::string> texts;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                // A hint without a content label still adds an empty text, so the size of the list
                // equals the number of hints.
                texts.push_back(hint->getContentText() ? hint->getContentText()->getString() : "");
            }
        }
        return texts;
    }

    engine::SteppedClock& clock() { return *m_clock; }
    static ToolNewManager& tools() { return *ToolNewManager::getInstance(); }
    // The pointer is followed without a check, so ask only for items the tables define.
    static ToolDataInfo& item(int id) { return *tools().getToolInfoByIdHandle(id); }

    // Entries read name:value in the order the posts arrive, across all observed names, for
    // example a post carrying the Integer 5 ends in ":5".
    std::vector<std::string> notices;

private:
    std::vector<std::string> m_observed;
    size_t m_sentBefore = 0;
    engine::SteppedClock* m_clock = nullptr;
};

} // namespace testing_items
