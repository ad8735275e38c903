// The upgrade window's rules without a server: the rise text of the next-level lines, the names of the parameter
// codes, and a building whose requirements need more rows than the panel holds.
#include "../PopupFixture.h"

#include "view/popup/building/BuildLevelUpWindow.h"

#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "engine/widgets/ControlButton.h"

namespace testing_popup {
namespace {

TEST(BuildLevelUpRiseText, ReadsTheLeadingIntegersOfBothTexts)
{
    struct Case {
        const char* current;
        const char* next;
        bool percent;
        bool plus;
        const char* expected;
    };
    const Case cases[] = {
        {"10", "15", false, true, "+5"},    {"10", "15", true, true, "+5%"},  {"10", "15", false, false, "5"},
        {"15", "10", false, true, "+-5"},   {"", "", false, true, "+0"},      {"", "", true, true, "+0%"},
        {"12/h", "20x", false, true, "+8"}, {"-3", "abc", false, false, "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildLevelUpWindow::riseText(c.current, c.next, c.percent, c.plus), c.expected)
            << c.current << " → " << c.next;
    }
}

TEST(BuildLevelUpParameterCodes, GiveIconsForOneToEightAndNothingOutside)
{
    EXPECT_EQ(BuildLevelUpWindow::getLabelByNextParaType(1), "icon_food.png");
    EXPECT_EQ(BuildLevelUpWindow::getLabelByNextParaType(8), "icon_soldierspd.png");
    EXPECT_EQ(BuildLevelUpWindow::getLabelByNextParaType(0), "");
    EXPECT_EQ(BuildLevelUpWindow::getLabelByNextParaType(22), "");
    // A code from 9 on is a language text: here the key comes back as itself.
    EXPECT_EQ(BuildLevelUpWindow::getLabelByNextParaType(21), "220406");
}

class BuildLevelUpWindowTest : public PopupTest {
protected:
    static constexpr int kKey = 413000103;

    void SetUp() override
    {
        PopupTest::SetUp();
        writeLayout("StructureLevelUpWindow", R"(<layout><node at="50% 50%" size="0 0">
  <layer name="m_touchNode" at="0 0" anchor="0.5" size="600 820"/>
  <button name="m_upBtn" at="140 -338" anchor="0.5" size="240 70" on="onCreateOrUpClick"/>
  <button name="m_instantBtn" at="-140 -338" anchor="0.5" size="240 70" on="onInstantClick"/>
  <node name="m_infoList" at="-275 -155" anchor="0 0" size="550 270">
    <node name="m_require1Node" size="0 0"/><node name="m_require2Node" size="0 0"/>
    <node name="m_require3Node" size="0 0"/><node name="m_require4Node" size="0 0"/>
    <node name="m_require5Node" size="0 0"/>
  </node>
</node></layout>)");
        writeLayout("ResUpItem02", R"(<layout size="0 0"><RVLabel name="m_valueLabel" at="0 0"/></layout>)");
        WorldData* world = WorldData::shared();
        world->buildings.clear();
        world->queues.clear();
        world->resources = {};
        world->buildingMaxLevel = 25;
        BuildDataInfoFun record;
        record.type = 413000;
        record.itemId = kKey;
        record.level = 3;
        record.state = 0;
        record.time = 60;
        record.stone = 100;
        record.iron = 100;
        record.food = 100;
        record.wood = 100;
        record.buildingLimit = "400000;4";
        world->buildings[kKey] = record;
    }

    void TearDown() override
    {
        WorldData::shared()->buildings.clear();
        PopupTest::TearDown();
    }
};

TEST_F(BuildLevelUpWindowTest, RowsBeyondTheFiveHoldersStillCountForTheGoldAndTheButtons)
{
    // A busy queue (there is none free), the keep, four resources and an item: seven rows for five holders.
    WorldData::shared()->buildings[kKey].item = "200020;3";
    BuildLevelUpWindow* window = BuildLevelUpWindow::create(kKey, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getRows().size(), 7U);
    for (int holder = 0; holder < BuildLevelUpWindow::kRequirementHolders; ++holder) {
        ASSERT_NE(window->getRequireHolder(holder), nullptr);
        EXPECT_EQ(window->getRequireHolder(holder)->getChildrenCount(), 1U) << holder;
    }
    EXPECT_EQ(window->getRows().back()->getKind(), UpgradeCell::kItem);
    EXPECT_EQ(window->getRows().back()->getParent(), nullptr) << "the seventh row has no place";
    EXPECT_EQ(window->getMissingItem(), 3) << "the item row still counts";
    for (int resource = 0; resource < 4; ++resource) {
        EXPECT_EQ(window->getMissing(resource), 100) << resource;
    }
    EXPECT_FALSE(window->getUpButton()->isEnabled()) << "the keep is missing";
    EXPECT_FALSE(window->getInstantButton()->isEnabled());
}

TEST_F(BuildLevelUpWindowTest, AMissingBuildingRecordShowsAnEmptyWindow)
{
    BuildLevelUpWindow* window = BuildLevelUpWindow::create(kKey + 1, 0);
    ASSERT_NE(window, nullptr);
    // No queue is free here: the busy queue's row is the only one, the empty record asks for nothing.
    ASSERT_EQ(window->getRows().size(), 1U);
    EXPECT_EQ(window->getRows().front()->getKind(), UpgradeCell::kTime);
    EXPECT_EQ(window->getExtraGold(), 0);
}

} // namespace
} // namespace testing_popup
