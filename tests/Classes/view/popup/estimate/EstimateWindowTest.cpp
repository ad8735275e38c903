// The rate-the-game prompt on its built layout: the Keep's refresh opens it from level 6 on while the switch is on;
// of its three choices "later" and a tap beside the dialog keep it coming back, "never" and "rate" turn it off, and
// only "rate" opens the store page; a release more than 10 points from its press does nothing.
#include "../../../Ext/ContentFixture.h"
#include "../RequestFixture.h"

#include "view/popup/estimate/EstimateWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "engine/platform/JavaBridge.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Tests the rating prompt by its visible effects: which popup is on top, whether isScoreOn is
// still set in WorldData, and which calls a recording Java bridge has received. A test writes a
// building record through finish(), whose refresh may open the prompt, then taps the middle of a
// named layout node and runs the scene for half a second before it checks. WorldData and the popup
// list outlive a single case, so the loops close the popups after each one and set the switch
// anew.
constexpr const char* kStorePage = "https://store.example/ravenmoor";
// finish() gets the type back as id / 1000, so the added 1 drops out in the integer division and
// leaves kFarm.
constexpr int kFarmId = building_kind::kFarm * 1000 + 1;

// Touches are given in world points while a node knows only its own size; a node of 100 by 40 is
// hit at its local (50, 20), converted.
engine::Vec2 middleOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class EstimateWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        auto bridge = std::make_unique<testing_content::RecordingJavaBridge>();
        // The raw pointer is taken before the move empties the unique_ptr; the fixture reads the
        // recorder through it but does not own it.
        java = bridge.get();
        engine::JavaBridge::set(std::move(bridge));
        WorldData::shared()->appDownloadUrl = kStorePage;
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        // From here on java must not be read, since the recorder was handed to the slot that is
        // now replaced.
        engine::JavaBridge::set(nullptr);
        RequestTest::TearDown();
    }

    /// A finished job of that building, now at that level, as the controller applies it.
    void finish(int id, int level)
    {
        BuildDataInfoFun& record = WorldData::shared()->buildings[id];
        record.itemId = id;
        record.type = id / 1000;
        record.level = level;
        FunctionBuildingController::getInstance()->refreshBuildingData(id);
        run(0.5F);
    }

    // Null both when no popup is open and when the top one is of another class.
    EstimateWindow* prompt() { return dynamic_cast<EstimateWindow*>(popups().getCurrentPopupView()); }

    /// The prompt that the Keep's sixth level opens.
    EstimateWindow* openPrompt()
    {
        // Set on every call, because a choice made earlier in the same test may have turned the
        // switch off.
        WorldData::shared()->isScoreOn = true;
        finish(building_kind::kMainId, 6);
        EstimateWindow* window = prompt();
        // An ASSERT cannot be used in a function that returns a value, so each caller asserts the
        // pointer again before using it.
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Counts from the moment the bridge was installed, so a test with several cases has to compare
    // differences.
    size_t storeVisits() const { return java->callsOf("gotoMarket").size(); }

    testing_content::RecordingJavaBridge* java = nullptr;
};

TEST_F(EstimateWindowTest, TheKeepOpensThePromptFromLevelSixWhileTheSwitchIsOn)
{
    // Levels 5 and 6 pin the threshold, 9 shows that the level need not be exactly 6, and the farm
    // at 6 and 12 shows that level alone is not enough.
    const struct {
        int id;
        int level;
        bool on;
        bool opens;
    } cases[] = {
        {building_kind::kMainId, 5, true, false},
        {building_kind::kMainId, 6, true, true},
        {building_kind::kMainId, 9, true, true},
        {building_kind::kMainId, 6, false, false},
        {kFarmId, 6, true, false},
        {kFarmId, 12, true, false},
    };
    for (const auto& c : cases) {
        WorldData::shared()->isScoreOn = c.on;
        finish(c.id, c.level);
        EXPECT_EQ(prompt() != nullptr, c.opens) << c.id << " at " << c.level << (c.on ? ", on" : ", off");
        // A prompt left open by one case would be found by prompt() in the next and spoil a row
        // that expects none.
        popups().removeAllPopupView();
        run(0.5F);
    }
}

TEST_F(EstimateWindowTest, ThePromptShowsItsTextsOverTheMiddleOfTheScreen)
{
    EstimateWindow* window = openPrompt();
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, const char*> texts[] = {{"m_titileTTF", "113989"},
                                                         {"m_infoTTF", "113990"},
                                                         {"m_btnTTF0", "113992"},
                                                         {"m_btnTTF1", "113993"},
                                                         {"m_btnTTF2", "113994"}};
    for (const auto& [name, key] : texts) {
        auto* label = dynamic_cast<RVLabel*>(layoutNode(window, name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getString(), langText(key)) << name;
        // Were the lookup to return the key itself for a missing text, the comparison above would
        // still pass; this one would not.
        EXPECT_NE(label->getString(), key) << name << ": the key has its text";
        EXPECT_FALSE(label->getString().empty()) << name;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    EXPECT_NEAR(middleOf(layoutNode(window, "m_touchNode")).y, screen.height / 2, 1) << "the dialog stands mid-screen";
}

TEST_F(EstimateWindowTest, EachChoiceClosesThePromptAndOnlyLaterKeepsItComing)
{
    const struct {
        const char* area;
        bool stillOn;
        size_t visits;
    } cases[] = {
        {"m_touchNode0", false, 0},
        {"m_touchNode1", true, 0},
        {"m_touchNode2", false, 1},
        {nullptr, true, 0}, // beside the dialog
    };
    for (const auto& c : cases) {
        const std::string label = c.area ? c.area : "beside";
        EstimateWindow* window = openPrompt();
        ASSERT_NE(window, nullptr) << label;
        // The count runs on across the cases, so only the difference belongs to this choice.
        const size_t before = storeVisits();
        // The point (8, 8) lies near a corner of the screen, clear of the dialog in the middle.
        tap(c.area ? middleOf(layoutNode(window, c.area)) : engine::Vec2{8, 8});
        run(0.5F);
        EXPECT_EQ(prompt(), nullptr) << label;
        EXPECT_EQ(WorldData::shared()->isScoreOn, c.stillOn) << label;
        EXPECT_EQ(storeVisits() - before, c.visits) << label;

        // The Keep's next level asks again only after a choice that left the switch on.
        finish(building_kind::kMainId, 7);
        EXPECT_EQ(prompt() != nullptr, c.stillOn) << label << ", at the next upgrade";
        popups().removeAllPopupView();
        run(0.5F);
    }
    const auto visits = java->callsOf("gotoMarket");
    // One visit in total over the four cases, so the other three choices added none.
    ASSERT_EQ(visits.size(), 1U);
    EXPECT_EQ(visits[0].arguments, std::vector<engine::JavaBridge::Value>{std::string(kStorePage)});
}

TEST_F(EstimateWindowTest, AReleaseFarFromItsPressOrBetweenTheChoicesDoesNothing)
{
    EstimateWindow* window = openPrompt();
    ASSERT_NE(window, nullptr);
    const engine::Vec2 never = middleOf(layoutNode(window, "m_touchNode0"));
    down(never);
    // The slide is the root of 64 + 64, about 11.3 points, just over the limit of 10.
    up(never + engine::Vec2{8, -8});
    run(0.5F);
    // Comparing with the first pointer shows that the same prompt stayed, not that another took
    // its place.
    EXPECT_EQ(prompt(), window) << "an 11-point slide is a drag";
    EXPECT_TRUE(WorldData::shared()->isScoreOn);

    const engine::Vec2 title = middleOf(layoutNode(window, "m_titileTTF"));
    tap(title);
    run(0.5F);
    EXPECT_EQ(prompt(), window) << "inside the dialog but on no choice";

    down(never);
    // The root of 36 + 64 is exactly 10, so the limit itself still counts as a tap.
    up(never + engine::Vec2{6, -8});
    run(0.5F);
    EXPECT_EQ(prompt(), nullptr) << "a 10-point slide is still a tap";
    EXPECT_FALSE(WorldData::shared()->isScoreOn);
}

} // namespace
} // namespace testing_popup
