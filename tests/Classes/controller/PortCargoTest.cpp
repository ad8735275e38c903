// The port's cargo award: the local notice planted for the award time, and the item award that flies out of the
// screen's centre on the root scene's top level.
#include "../Ext/ContentFixture.h"
#include "../view/popup/PopupFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/MovementController.h"
#include "model/ShortageInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/JavaBridge.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

constexpr int64_t kNow = 1'000'000;

class PortCargoTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        auto recorder = std::make_unique<testing_content::RecordingJavaBridge>();
        java = recorder.get();
        engine::JavaBridge::set(std::move(recorder));
        WorldData::shared()->setsWorldsTime(kNow, 0);
        WorldData::shared()->pushSettings.clear();
    }

    void TearDown() override
    {
        PortMovementController::purgeMovementData();
        WorldData::shared()->pushSettings.clear();
        ToolNewManager::purgeToolData();
        engine::JavaBridge::set(nullptr);
        PopupTest::TearDown();
    }

    /// A push setting of that kind, switched on or off.
    static void pushKind(int kind, bool on)
    {
        PushSetDataInfo* setting = PushSetDataInfo::create();
        setting->type = kind;
        setting->status = on ? 1 : 0;
        WorldData::shared()->pushSettings.emplace_back(setting);
    }

    /// The award list as the pushed reward gives it: one entry whose "value" holds the item and its amounts.
    static engine::Array* award(const std::vector<std::pair<const char*, std::string>>& values)
    {
        auto* value = engine::Dictionary::create();
        value->setObject(engine::String::create("200021"), "itemId");
        for (const auto& [key, text] : values) {
            value->setObject(engine::String::create(text), key);
        }
        auto* entry = engine::Dictionary::create();
        entry->setObject(value, "value");
        auto* list = engine::Array::create();
        list->addObject(entry);
        return list;
    }

    /// The "+ n" text of the award on the top level, or none when nothing flies.
    std::vector<std::string> flyingAmounts()
    {
        std::vector<std::string> texts;
        for (engine::Node* child : level(4)->getChildren()) {
            for (engine::Node* part : child->getChildren()) {
                if (auto* label = dynamic_cast<RVLabel*>(part)) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }

    testing_content::RecordingJavaBridge* java = nullptr;
};

TEST_F(PortCargoTest, TheNoticeIsPlantedAnewForTheAwardTimeAndOnlyCancelledWhenKindNineIsOff)
{
    PortMovementController* port = PortMovementController::getInstance();
    port->functionOnK4 = true;
    port->awardTime = static_cast<int32_t>(kNow + 3600);
    port->addPostMess();
    ASSERT_EQ(java->callsOf("cancelNotification").size(), 1U);
    EXPECT_EQ(std::get<int>(java->callsOf("cancelNotification")[0].arguments[0]), 89757);
    const auto planted = java->callsOf("notify");
    ASSERT_EQ(planted.size(), 1U);
    EXPECT_EQ(std::get<int>(planted[0].arguments[0]), 89757);
    EXPECT_EQ(std::get<int>(planted[0].arguments[3]), 3601) << "due in 3600 s; the platform is given one more";
    // The earlier notice goes first, whenever the notice is planted.
    EXPECT_EQ(java->calls.front().method, "cancelNotification");

    java->calls.clear();
    pushKind(9, false);
    port->addPostMess();
    EXPECT_EQ(java->callsOf("cancelNotification").size(), 1U) << "kind 9 off: the old notice is dropped";
    EXPECT_TRUE(java->callsOf("notify").empty());

    // Nothing is touched when the award is due, unset or switched off.
    WorldData::shared()->pushSettings.clear();
    for (const auto& [on, time] : std::vector<std::pair<bool, int64_t>>{{true, kNow}, {true, 0}, {false, kNow + 60}}) {
        java->calls.clear();
        port->functionOnK4 = on;
        port->awardTime = static_cast<int32_t>(time);
        port->addPostMess();
        EXPECT_TRUE(java->calls.empty()) << on << " " << time;
    }
}

TEST_F(PortCargoTest, TheAwardedAmountComesFromTheFirstKeyPresentAndNothingFliesWithoutOne)
{
    ToolNewManager::getInstance()->getToolInfoByIdHandle(200021)->setCNT(3);
    struct Case {
        std::vector<std::pair<const char*, std::string>> values;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{{"rewardAdd", "0"}, {"count", "9"}}, {}},
        {{{"rewardAdd", "2"}, {"count", "9"}}, {"+ 2"}},
        {{{"count", "7"}, {"countString", "9"}}, {"+ 4"}},
        {{{"countString", "9"}}, {"+ 6"}},
        {{{"count", "3"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        level(4)->removeAllChildren();
        PortMovementController::getInstance()->playToolAward(award(c.values), true);
        EXPECT_EQ(flyingAmounts(), c.shown) << (c.values.empty() ? "no amount" : c.values.front().first);
        EXPECT_EQ(level(4)->getChildrenCount(), c.shown.empty() ? 0U : 2U) << "the shade and the award, or nothing";
    }

    // The award rises over the centre, then leaves downwards with its shade.
    level(4)->removeAllChildren();
    PortMovementController::getInstance()->playToolAward(award({{"rewardAdd", "1"}}), false);
    ASSERT_EQ(level(4)->getChildrenCount(), 2U);
    run(3.0F);
    EXPECT_EQ(level(4)->getChildrenCount(), 0U);
}

} // namespace
} // namespace testing_popup
