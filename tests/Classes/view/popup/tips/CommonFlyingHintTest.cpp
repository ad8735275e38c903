// The floating hint: one at a time on the hint level, where its content sits, how it opens, stays and leaves.
#include "../PopupFixture.h"

#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVUsualMeths.h"

#include <gtest/gtest.h>

namespace testing_popup {
namespace {

// Drives the floating hint through its own create call and reads the result off the hint level.
// hint() adds nothing to the scene itself, since create already puts the hint on that level;
// hintsShown() then lists the hints standing there. Time moves through run(), so the order of
// creating, running and reading decides what each test sees.
class CommonFlyingHintTest : public PopupTest {
protected:
    /// Where the layout below puts the title.
    static constexpr float kLayoutTitleY = 26;

    void SetUp() override
    {
        PopupTest::SetUp();
        // The content's height of 5 is one that no test expects, so a hint that left its content
        // where the layout put it would fail.
        writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
    }

    CommonFlyingHint* hint(const std::string& title, const std::string& content, float delay = 0)
    {
        return CommonFlyingHint::create("", title, content, 7, delay, false, 0);
    }

    std::vector<CommonFlyingHint*> hintsShown()
    {
        std::vector<CommonFlyingHint*> found;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* shown = dynamic_cast<CommonFlyingHint*>(child)) {
                found.push_back(shown);
            }
        }
        return found;
    }
};

TEST_F(CommonFlyingHintTest, ANewHintRemovesTheOneShowing)
{
    CommonFlyingHint* first = hint("", "Saved");
    ASSERT_EQ(hintsShown(), std::vector<CommonFlyingHint*>{first});
    // Replacing the first hint may free it, so from here on its pointer is not read again.
    CommonFlyingHint* second = hint("", "Sent");
    EXPECT_EQ(hintsShown(), std::vector<CommonFlyingHint*>{second});
    EXPECT_TRUE(second->isShown());
    EXPECT_EQ(second->getPosition(), engine::Vec2(centre().x, CommonFlyingHint::kShownY));
}

TEST_F(CommonFlyingHintTest, TheContentMovesDownUnderATitleAndWrapsAt380Points)
{
    struct Case {
        const char* title;
        float y;
    };
    std::string longText;
    for (int word = 0; word < 12; ++word) {
        longText += "Word ";
    }
    for (const std::string& text : {std::string("Saved"), longText}) {
        // Both texts meet both titles: four hints, each replacing the one before. Without a title
        // the content sits at 0, with one at -14, whether it takes one line or several.
        for (const Case& c : {Case{"", 0}, Case{"Alliance", -14}}) {
            CommonFlyingHint* shown = hint(c.title, text);
            EXPECT_EQ(shown->getTitleText()->getString(), c.title);
            EXPECT_EQ(shown->getContentText()->getString(), text);
            EXPECT_EQ(shown->getContentText()->getPositionY(), c.y) << c.title;
            // The content moves under the title; the title itself stays where the layout put it, however many
            // lines the content takes.
            EXPECT_EQ(shown->getTitleText()->getPositionY(), kLayoutTitleY) << c.title << ": " << text;
        }
    }
    // The width alone would also pass for a text cut short; a height above one line shows that it
    // wrapped.
    RVLabel* content = hint("", longText)->getContentText();
    EXPECT_LE(content->getContentSize().width, CommonFlyingHint::kContentWidth);
    EXPECT_GT(content->getContentSize().height, kLineHeight);
}

TEST_F(CommonFlyingHintTest, ItStaysFlatForItsDelayThenOpensStaysAndLeaves)
{
    // The runs add up to 1.9, 2.2, 3.2 and 3.5 seconds: flat just before the 2 second delay ends,
    // open 0.2 seconds after it, still there at 3.2 and gone by 3.5.
    CommonFlyingHint* shown = hint("", "Saved", 2);
    run(1.9F);
    EXPECT_EQ(shown->getScaleY(), 0);
    run(0.3F);
    EXPECT_NEAR(shown->getScaleY(), 1, 0.01);
    run(1.0F);
    ASSERT_EQ(hintsShown().size(), 1U);
    run(0.3F);
    EXPECT_TRUE(hintsShown().empty());
}

TEST_F(CommonFlyingHintTest, TheRemoveAllNoticeTakesEveryHintAway)
{
    hint("", "Saved");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        CommonFlyingHint::kRemoveAllNotice);
    EXPECT_TRUE(hintsShown().empty());
}

TEST_F(CommonFlyingHintTest, FlyTipShowsItsThirdTextAsTheContent)
{
    RVUsualMeths::flyTip("", "", "Your troops have returned.", 7, 0, true, INT_MAX);
    ASSERT_EQ(hintsShown().size(), 1U);
    EXPECT_EQ(hintsShown()[0]->getContentText()->getString(), "Your troops have returned.");
    // This call replaces the hint from flyTip, so the count stays 1. Here the second text is the
    // title.
    RVUsualMeths::flyTipsDefault("", "Tip", "Saved", 5, 0);
    ASSERT_EQ(hintsShown().size(), 1U);
    EXPECT_EQ(hintsShown()[0]->getTitleText()->getString(), "Tip");
}

} // namespace
} // namespace testing_popup
