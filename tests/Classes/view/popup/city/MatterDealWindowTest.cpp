// The city affair window: its choices stacked from the bottom, the rewards two a row, the wait or the take button of
// an affair with a reward time, and what a choice does when tapped, with its cool-down.
#include "../PopupFixture.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/city/MatterDealWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"
#include "model/MissionInfo.h"
#include "model/WorldData.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Windows are made straight from an affair record, without a server. What they show is read from
// the direct children of their scroll view, so positions can be compared as the window set them.
// The affair table and the affairs of the panel are shared state that TearDown empties, the
// language and the layouts come from files written in SetUp.
class MatterDealWindowTest : public PopupTest {
protected:
    // The order matters: the language file is written before it is loaded, and the layouts and the
    // affair table are in place before a test creates its first window.
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // "use gold" and "cd" are words of the game, not keys: texts under those names must not show.
        writeFile("regional/language_en.ini", "108202=Come back later\n108201=Take\no1=Send guards\no2=Wait\n"
                                              "sp=Hire carpenters\nuse gold=Looked up\ncd=Looked up\n");
        RegionalController::shared()->loadLanguageINI();
        // The parchment is 600 wide; the list shows 700 points of its content.
        writeLayout("MatterDealWindow", R"(<layout size="640 852">
  <panel name="m_buildBG" at="0 0" anchor="0" size="600 700"/>
  <node name="m_listContainer" at="0 0" anchor="0" size="600 700"/>
  <node name="m_nodeContainer" at="20 400" anchor="0" size="600 300">
    <RVLabel name="m_nameText"/><RVLabel name="m_descriptionText"/><RVLabel name="m_rewardTitle"/>
  </node>
</layout>)");
        // Two kinds of affair: 8310 offers all three choices, while 8312 leaves two options empty
        // and so offers one.
        const std::string table = R"(<Group name="affair">
<row id="8310" name="n" talk="t" option1="o1" option2="o2" special_option="sp"/>
<row id="8312" name="n" talk="t" option1="o1" option2="" special_option=""/>
</Group>)";
        // RapidXML parses in place: it writes into the text and needs a terminating zero, so the
        // table is copied into a buffer of its own.
        std::vector<char> text(table.begin(), table.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    void TearDown() override
    {
        WorldData::shared()->panelOneAffairs.clear();
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    // The defaults describe an affair open for a choice: a reward time of 0 means neither wait nor
    // take button. Rewards are written as type;amount, separated by bars.
    static eventInfo* affair(const std::string& id, const std::string& reward, int rewardTime = 0)
    {
        eventInfo* record = eventInfo::create();
        record->id = id;
        record->type = 1;
        record->uid = "77";
        record->reward = reward;
        record->rewardTime = rewardTime;
        record->cost = 50;
        record->option = 1;
        return record;
    }

    // Gives the window's direct children of one type, in the order they were added. Labels and
    // buttons inside a cell aren't direct children and don't count, so an empty result means the
    // window itself placed none. The pointers are borrowed from the window.
    template <class T>
    static std::vector<T*> shown(MatterDealWindow* window)
    {
        std::vector<T*> found;
        for (engine::Node* child : window->getScrollView()->getContainer()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) {
                found.push_back(node);
            }
        }
        return found;
    }

    static constexpr int kNow = 1'700'000'000;
};

// The content is built upwards: choices first, then the reward band, then the block with name and
// description. Each part starts from the height the one below it reached.
TEST_F(MatterDealWindowTest, TheChoicesStandFromTheBottomUnderTheRewardsTwoARow)
{
    MatterDealWindow* window = MatterDealWindow::create(affair("8310", "0;2000|1;3500|5;20"));
    ASSERT_NE(window, nullptr);
    const std::vector<RewardChooseCell*> choices = shown<RewardChooseCell>(window);
    ASSERT_EQ(choices.size(), 3U);
    // The choices start at 130 and go up in steps of 130, so three of them end at 520.
    const std::vector<std::pair<int, float>> places{{RewardChooseCell::kSecondOption, 130},
                                                    {RewardChooseCell::kFirstOption, 260},
                                                    {RewardChooseCell::kSpecialOption, 390}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(choices[i]->getChooseType(), places[i].first) << i;
        EXPECT_EQ(choices[i]->getPosition(), engine::Vec2(30, places[i].second)) << i;
    }

    // The rewards' band starts where the choices end, at 520: three rewards take two rows of 80.
    engine::Scale9Sprite* band = nullptr;
    for (engine::Scale9Sprite* sprite : shown<engine::Scale9Sprite>(window)) {
        // The band is told from any other stretched sprite in the list by its width alone.
        if (sprite->getPreferredSize().width == 634) {
            band = sprite;
        }
    }
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getPosition(), engine::Vec2(3, 520));
    // Two rows of 80 and 20 more make 180, so the band reaches up to 700. The first row stands 10
    // + 40 below that, at 650, and the next 80 lower.
    EXPECT_EQ(band->getPreferredSize(), engine::Size(634, 180));
    const std::vector<NormalRewardCell*> rewards = shown<NormalRewardCell>(window);
    ASSERT_EQ(rewards.size(), 3U);
    EXPECT_EQ(rewards[0]->getPosition(), engine::Vec2(163, 650));
    EXPECT_EQ(rewards[1]->getPosition(), engine::Vec2(470, 650));
    EXPECT_EQ(rewards[2]->getPosition(), engine::Vec2(163, 570));

    // The upper block tops the content, which opens at its top.
    engine::ScrollView* scroll = window->getScrollView();
    // The 300 high upper block starts at 705, just above the band's end at 700. With 700 points in
    // view the list opens at 700 - 1005 = -305, its top.
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, 300 + 705);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->getViewSize().height - 1005);

    // Entries that are empty or not a type and an amount take no place, but count towards the band's rows.
    MatterDealWindow* odd = MatterDealWindow::create(affair("8312", "0;2000||bad|1;2;3|5;20"));
    ASSERT_EQ(shown<RewardChooseCell>(odd).size(), 1U);
    EXPECT_EQ(shown<RewardChooseCell>(odd)[0]->getPosition(), engine::Vec2(30, 130));
    const std::vector<NormalRewardCell*> valid = shown<NormalRewardCell>(odd);
    ASSERT_EQ(valid.size(), 2U);
    // One choice ends at 130 + 130 = 260. Five entries count as three rows, so the band is 3 x 80
    // + 20 = 260 high, yet the two valid rewards share its top row at 470.
    EXPECT_EQ(valid[0]->getPosition(), engine::Vec2(163, 260 + 260 - 10 - 40));
    EXPECT_EQ(valid[1]->getPosition(), engine::Vec2(470, 260 + 260 - 10 - 40));
}

// An affair with a reward time shows no choices at all: a note while the time lies ahead, a button
// from the very second it is reached.
TEST_F(MatterDealWindowTest, ARewardTimeShowsTheWaitUntilItPassesAndThenTheTakeButton)
{
    MatterDealWindow* waiting = MatterDealWindow::create(affair("8310", "0;2000", kNow + 60));
    EXPECT_TRUE(shown<RewardChooseCell>(waiting).empty());
    EXPECT_TRUE(shown<engine::ControlButton>(waiting).empty());
    const std::vector<RVLabel*> notes = shown<RVLabel>(waiting);
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0]->getString(), "Come back later");
    EXPECT_FLOAT_EQ(notes[0]->getPositionY(), 130);
    // Its centre stands half its width left of the parchment's middle.
    EXPECT_FLOAT_EQ(notes[0]->getPositionX(), 300 - notes[0]->getContentSize().width * notes[0]->getOriginScaleX() / 2);
    EXPECT_LT(notes[0]->getPositionX(), 300);

    // The reward time equals the world time, which already counts as reached.
    MatterDealWindow* ready = MatterDealWindow::create(affair("8310", "0;2000", kNow));
    EXPECT_TRUE(shown<RVLabel>(ready).empty());
    const std::vector<engine::ControlButton*> buttons = shown<engine::ControlButton>(ready);
    ASSERT_EQ(buttons.size(), 1U);
    EXPECT_EQ(buttons[0]->getAnchorPoint(), engine::Vec2(0.5F, 0));
    EXPECT_EQ(buttons[0]->getContentSize(), engine::Size(280, 78));
    // The button is anchored at its middle but placed half its width of 280 to the left of the
    // parchment's centre, at 160.
    EXPECT_EQ(buttons[0]->getPosition(), engine::Vec2(300 - 140, 130));

    // The window has to be on the popup stack first, or there would be nothing for taking the
    // reward to close.
    popups().addPopupView(ready, false, true, nullptr);
    ready->pickupReward(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(popups().hasPopView()) << "taking the reward closes the window";
}

// Two ways a tap doesn't act at once: the special choice puts a question in between, and a
// cool-down turns the tap into a notice.
TEST_F(MatterDealWindowTest, TheSpecialChoiceAsksFirstAndACoolingPanelRefusesEveryChoice)
{
    MatterDealWindow* window = MatterDealWindow::create(affair("8310", "0;2000"));
    popups().addPopupView(window, false, true, nullptr);
    // The special choice is added last, on top of the others, so it is the last one found.
    RewardChooseCell* special = shown<RewardChooseCell>(window).back();
    ASSERT_EQ(special->getChooseType(), RewardChooseCell::kSpecialOption);
    special->onClick(nullptr, engine::ControlEvent::TouchUpInside);
    auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "use gold") << "the game's own words, not a key";
    panel->dealClickOk();
    EXPECT_FALSE(popups().hasPopView()) << "yes closes the question and the affair";

    // Another affair of the panel still cools down: the choices are greyed, and a tap says so.
    eventInfo* cooling = affair("8312", "");
    // The cool-down comes from this other affair, since the one shown has a reward time of 0. It
    // is put into the panel's map before the window is created, as the buttons are already grey
    // afterwards.
    cooling->rewardTime = kNow + 300;
    WorldData::shared()->panelOneAffairs["78"] = cooling;
    MatterDealWindow* refused = MatterDealWindow::create(affair("8310", "0;2000"));
    popups().addPopupView(refused, false, true, nullptr);
    for (RewardChooseCell* choice : shown<RewardChooseCell>(refused)) {
        EXPECT_FALSE(choice->getButton()->isEnabled()) << choice->getChooseType();
    }
    // The handler is called directly, past the disabled button, so the refusal checked here is its
    // own and doesn't rest on the button being grey.
    shown<RewardChooseCell>(refused).front()->onClick(nullptr, engine::ControlEvent::TouchUpInside);
    auto* tip = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getMessageLabel()->getString(), "cd");
    popups().removePopupView(tip, true, true);
    EXPECT_EQ(popups().getCurrentPopupView(), refused) << "the affair stays";
}

} // namespace
} // namespace testing_popup
