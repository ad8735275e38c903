// A running scene with the popup stack, a few building, land and advice tables, English refusal texts, a stepped
// clock with the world time set, and the requests that the building controller queues for the server.
#pragma once

#include "../../view/popup/PopupFixture.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <arpa/inet.h>
#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace building_testing {

/// The world time of every test.
inline constexpr int kNow = 1'700'000'000;

// Lines of key=text, written to the language file by SetUp() and loaded from there. {0} marks the
// place of an argument. Tests compare what refusal() returns with these texts, so a changed text
// here changes the expected values too.
inline constexpr const char* kTexts = "220141=No queue\n"
                                      "220143=Researching {0}\n"
                                      "220144=Healing\n"
                                      "220171=Requirements\n"
                                      "220172=Resources\n"
                                      "220173=Items\n"
                                      "2108=Cannot remove\n"
                                      "tipA=General advice\n";

/// Rows: the keep 1 to 6, the wall 1 to 3, a lumber yard 0 to 4, a farm 0 to 3, a mint 1 to 2, a storehouse.
inline constexpr const char* kHouses = R"(<Group name="city_house">
<r id="400001" level="1" time="100" wood="100" food="100" iron="0" stone="0" num="1" building_limit=""/>
<r id="400002" level="2" time="200" wood="200" food="200" iron="0" stone="0" num="1" building_limit=""/>
<r id="400003" level="3" time="300" wood="300" food="300" iron="0" stone="0" num="1" building_limit=""/>
<r id="400004" level="4" time="400" wood="400" food="400" iron="0" stone="0" num="1" building_limit=""/>
<r id="400005" level="5" time="500" wood="500" food="500" iron="0" stone="0" num="1" building_limit="419000;3"/>
<r id="400006" level="6" time="0" num="1" building_limit=""/>
<r id="419001" level="1" time="60" wood="10" num="1" para2="1000"/>
<r id="419002" level="2" time="60" wood="10" num="1" para2="2000"/>
<r id="419003" level="3" time="60" wood="10" num="1" para2="3000"/>
<r id="413000" level="0" time="10" wood="50" food="50" num="8" building_limit="400000;1"/>
<r id="413001" level="1" time="120" wood="100" food="100" iron="0" stone="0" num="8" para1="100" para2="1000"/>
<r id="413002" level="2" time="240" wood="200" food="200" iron="50" stone="20" num="8" para1="200" para2="2000"
   building_limit="400000;3"/>
<r id="413003" level="3" time="360" wood="300" food="300" num="8" para1="300" para2="3000"/>
<r id="413004" level="4" time="0" num="8" para1="400" para2="4000"/>
<r id="415000" level="0" time="10" wood="50" num="8" building_limit="400000;9"/>
<r id="415001" level="1" time="120" wood="100" num="8" para1="360" para2="720"/>
<r id="415002" level="2" time="240" wood="200" num="8" para1="720" para2="1440"/>
<r id="415003" level="3" time="0" num="8" para1="1080" para2="2160"/>
<r id="412001" level="1" time="120" num="8" para1="100" para2="5"/>
<r id="412002" level="2" time="0" num="8" para1="200" para2="5"/>
<r id="404001" level="1" time="100" num="1" para1="0" para2="0" para3="0" para4="500"/>
</Group>)";

// Each code lists the positions of one area: the first is open and covers 0 to 2, the second
// covers 3 and 4. The four costs of the second area all differ, so a mix-up between resources
// shows in the sums.
inline constexpr const char* kAreas = R"(<Group name="city_pos">
<r id="730001" code="0;1;2" opened="1" level="1" wood="0" food="0" stone="0" iron="0"/>
<r id="730002" code="3;4" opened="0" level="2" wood="100" food="200" stone="30" iron="40"/>
<r id="730003" code="5;6;7" opened="0" level="3" wood="1" food="1" stone="1" iron="1"/>
</Group>)";

// The row id is 930000 plus the position. Just 0, 3, 4 and 5 have a row, and of these only 0 is
// unlocked from the start.
inline constexpr const char* kPositions = R"(<Group name="position">
<r id="930000" position="0" unlock="1" hide="0"/><r id="930003" position="3" unlock="0" hide="0"/>
<r id="930004" position="4" unlock="0" hide="0"/><r id="930005" position="5" unlock="0" hide="0"/>
</Group>)";

// Both rows name the text key tipA, which kTexts turns into "General advice"; they differ in their
// type alone.
inline constexpr const char* kTips = R"(<Group name="talkTips">
<r id="941001" type="0" accept1="0" accept2="0" content="tipA"/>
<r id="941002" type="9" accept1="0" accept2="0" content="tipA"/>
</Group>)";

/// A dictionary of text values, as the converters make them.
inline engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

// Builds the world that the building controller works in and records what comes out of it. A test
// sets up state with place(), buildJob() and setResources(), calls controller(), and then reads
// sent() for server requests, refusal() for the message panel and notices for the watched
// notifications. The controllers, the world data and the socket buffer are shared by all tests, so
// SetUp() and TearDown() have to clear them.
class BuildingControllerTest : public testing_popup::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        auto clock = std::make_unique<engine::SteppedClock>();
        // The pointer is taken before the move below; afterwards the local clock is empty and
        // Clock is the owner.
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
        // The file has to exist before loadLanguageINI() on the next line reads it.
        writeFile("regional/language_en.ini", kTexts);
        RegionalController::shared()->loadLanguageINI();
        for (const char* xml : {kHouses, kAreas, kPositions, kTips}) {
            loadTable(xml);
        }
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // The write buffer may still hold requests of an earlier test, and sent() would return
        // them as this test's own.
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        // Purged after tables, texts and world time are in place, so the instance that a test gets
        // from controller() is created with all of them available.
        FunctionBuildingController::purgeBuildingData();
        for (const char* name : kWatched) {
            // The callback holds this, so it must be off the bus before the fixture goes;
            // TearDown() removes it by the same pair of owner and name.
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // The object is turned into text at once, as it need not live beyond the post.
                    notices.push_back({name, describe(object)});
                },
                name);
        }
    }

    void TearDown() override
    {
        for (const char* name : kWatched) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, name);
        }
        // The managers go before the world data and the tables, so that no instance is left over
        // data already cleared.
        FunctionBuildingController::purgeBuildingData();
        QueueNewManager::purgeData();
        ToolNewManager::purgeToolData();
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        WorldData::clearData();
        RVConfigAnalyzer::clean();
        // Gives up the stepped clock, so m_clock must not be used from here on.
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    // SetUp() and TearDown() both walk this list, so a name added here is observed and removed
    // without further change. A notification that is not listed never reaches notices.
    static constexpr const char* kWatched[] = {
        "city_resources_update",      "rv_notify_look_into_time", "rv_notify_show_clock",
        "guide_index_change",         "rv_notify_tile_unlock",    "msg_move_build",
        "msg_cancel_last_move_build", "msg_cancel_build",         "rv_notify_change_structure_pos_finish",
        "_msg_transition_finished"};

    // Makes payloads comparable as text: a number becomes its digits, a string stays as it is, any
    // other object is "object" and null is empty. Integer 5 and the string "5" therefore look the
    // same, as do null and an empty string.
    static std::string describe(engine::Ref* object)
    {
        if (auto* number = dynamic_cast<engine::Integer*>(object)) {
            return std::to_string(number->getValue());
        }
        if (auto* text = dynamic_cast<engine::String*>(object)) {
            return text->getString();
        }
        return object ? "object" : "";
    }

    void loadTable(const std::string& xml)
    {
        // rapidxml parses in place and writes into its input, so it needs a changeable copy that
        // ends in a zero byte. The nodes point into this copy, which has to live until the
        // analyzer is done with them.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        // A failed ASSERT leaves only this function; the caller goes on with the table missing.
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    FunctionBuildingController& controller() { return *FunctionBuildingController::getInstance(); }
    WorldData& world() { return *WorldData::shared(); }

    /// A building record as the registry would hold it after the intake: its row, then the server's values.
    BuildDataInfoFun& place(int type, int pos, int level, int state = 0)
    {
        // Type plus level is the id of the row: type 413000 at level 2 reads row 413002. The level
        // used must therefore have a row in kHouses.
        BuildDataInfoFun record(RVConfigAnalyzer::getInstance()->getDictByKey(std::to_string(type + level)));
        const int key = FunctionBuildingController::getBuildingKey(type, pos);
        record.itemId = key;
        record.pos = pos;
        record.level = level;
        record.state = state;
        record.uuid = std::to_string(key);
        // Replaces a record already at this key and returns the one in the map, so a test can go
        // on changing it in place.
        return world().buildings[key] = record;
    }

    /// A build job of the queue registry on a building, ending at `end`.
    void buildJob(int qid, int buildingId, int end)
    {
        stackInfo& queue = world().queues[qid];
        queue.qid = qid;
        queue.type = 0;
        queue.key = std::to_string(buildingId);
        // The whole-number division takes the building type back out of the key, so buildingId
        // must be a key as place() stores it, not a bare type.
        queue.itemId = buildingId / FunctionBuildingController::kKeyFactor;
        // A point in world time, not a duration: a job with a minute left ends at kNow + 60.
        queue.updateTime = end;
    }

    void setResources(int wood, int food, int silver, int iron)
    {
        ShortageInfo& r = world().resources;
        r.wood = wood;
        r.food = food;
        r.silver = silver;
        r.iron = iron;
    }

    /// The building requests queued since the last call, oldest first.
    std::vector<DceBaseModify> sent()
    {
        Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
        // Copies the bytes out, because the buffer is cleared before the function returns.
        const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
        std::vector<DceBaseModify> requests;
        // Walks the packets one after another. Each has a header of 8 bytes, with the length in
        // the first two and the message id in the next two, and then the body; the loop ends when
        // no whole header is left.
        for (size_t at = 0; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            // memcpy, since a packet can start at an odd offset, where reading a uint16_t directly
            // is not allowed.
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            // The length is in network byte order and counts the six header bytes after itself. A
            // body of 10 bytes has length 16 and takes up 18 bytes, so the next packet starts at +
            // 18.
            const size_t bodyLength = ntohs(length) - 6u;
            if (ntohs(id) == kMessageId<DceBaseModify>) {
                DceBaseModify request;
                EXPECT_TRUE(request.ParseFromString(bytes.substr(at + 8, bodyLength)));
                requests.push_back(request);
            }
            at += 8 + bodyLength;
        }
        // Drops everything, including messages of other types that the loop stepped over; a test
        // that needs those has to read them before calling sent().
        buffer->Clear();
        return requests;
    }

    /// The types of the requests queued since the last call.
    std::vector<int> sentTypes()
    {
        std::vector<int> types;
        // Goes through sent() and so empties the buffer as well: for the same requests a test can
        // use either function, but not both.
        for (const DceBaseModify& request : sent()) {
            types.push_back(request.type());
        }
        return types;
    }

    /// The text of the message panel on top, and closes it; empty when none shows.
    std::string refusal()
    {
        // Null both when no popup is open and when the top one is of another kind; the second case
        // also gives an empty text and leaves the popup open.
        auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        if (!panel) {
            return {};
        }
        // The text is copied before the popups are removed, as the panel may go with them.
        std::string text = panel->getMessageLabel() ? panel->getMessageLabel()->getString() : "<no label>";
        // Closes the whole stack, not just the panel on top.
        popups().removeAllPopupView();
        return text;
    }

    // The defaulted comparison lets a test check a list of notices in one step, for example
    // against {"msg_cancel_build", ""} for a post without an object.
    struct Notice {
        std::string name;
        std::string object;
        bool operator==(const Notice&) const = default;
    };
    // In the order of posting. It grows through the whole test, so one that is interested only in
    // a later step clears it first.
    std::vector<Notice> notices;

private:
    // Not owned: Clock holds the object between SetUp() and TearDown().
    engine::SteppedClock* m_clock = nullptr;
};

} // namespace building_testing
