// The help tips: taps outside the box close them and taps inside do not, the boxes that grow with their texts, the
// guide tip that any tap closes, and the resource help window's kinds and list.
#include "../PopupFixture.h"

#include "view/popup/tips/TipsWindows.h"
#include "view/popup/tips/TipsWithPicWindow.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/scene/Scale9Sprite.h"

#include <string>

namespace testing_popup {
namespace {

// Opens each help window on a small layout written by the fixture, taps points on the screen and
// checks whether a popup is left. show() hands the window to the popup manager and runs a moment
// before returning it, so the tests tap and measure a window that is already up. named() and
// part() reach into the window by the names in the layout, and the expected positions are worked
// out from the measured text heights rather than written as fixed numbers.
class TipsWindowsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The labels draw with the test's bitmap font, as a fresh start has them.
        RVLabel::enableBmFont(true);
        // Both switches belong to the class and not to a single label, so they are set for each
        // test whatever an earlier one left behind.
        RVLabel::enableRichFont(false);
        // The boxes sit at the screen's centre, as in the game's layouts.
        writeLayout("TipsWindow", R"(<layout><node at="50% 50%" size="0 0">
  <sprite name="m_buildBG" image="Font/atlas.png" at="0 0" anchor="0.5" size="480 300"/>
  <RVLabel name="m_msgLabel" at="0 112" anchor="0.5 1"/>
</node></layout>)");
        writeLayout("TipsWindowEx", R"(<layout><node at="50% 50%" size="0 0">
  <panel name="m_buildBG" at="0 40" anchor="0.5" size="480 160"/>
  <panel name="m_buildBG2" at="0 0" anchor="0.5" size="420 12"/>
  <RVLabel name="m_titleLabel" at="0 50" anchor="0.5" fontSize="30"/>
  <RVLabel name="m_msgLabel" at="0 0" anchor="0.5" fontSize="30"/>
</node></layout>)");
        // The box height of 300 and the 60 of m_upNode come back as numbers in the VIP test;
        // change them there too.
        writeLayout("TipsVIPView", R"(<layout><node at="50% 50%" size="0 0">
  <panel name="m_buildBG" at="0 0" anchor="0.5" size="500 300"/>
  <node name="m_upNode" at="0 60" size="0 0"/>
  <RVLabel name="m_msgLabel" at="0 0" anchor="0.5"/>
  <RVLabel name="m_msgLabelTitle" at="0 120" anchor="0.5"/>
  <button name="m_btnOk" at="0 -90" anchor="0.5" size="200 71" on="onClickCloseBtn"/>
</node></layout>)");
        writeLayout("GuideTipsWindow", R"(<layout><node name="m_totalNode" at="50% 50%" size="0 0">
  <panel name="m_buildBG" at="0 0" anchor="0.5" size="520 140"/>
  <RVLabel name="m_msgLabel" at="0 0" anchor="0.5"/>
</node></layout>)");
    }

    template <class Window>
    Window* show(Window* window)
    {
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        run(0.3F);
        return window;
    }

    // Searches depth first, beginning with the node itself, and returns the first match. Null
    // means that the name is nowhere in the tree, which one test relies on to show that a section
    // was taken out.
    static engine::Node* named(engine::Node* node, std::string_view name)
    {
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* part(engine::Node* window, std::string_view name)
    {
        // Gives null both for a missing name and for a node of another type, so callers check the
        // result before using it.
        return dynamic_cast<T*>(named(window, name));
    }
    /// A label's height on the screen; its own content size stays zero.
    static int height(RVLabel* label)
    {
        // Cut to whole points: a content height of 90 at a scale of 0.25 is 22.5 and counts as 22.
        // The sums expected below are built from these whole numbers.
        return static_cast<int>(label->getContentSize().height * label->getOriginScaleY());
    }
};

TEST_F(TipsWindowsTest, ATapInsideTheBoxKeepsTheTipAndATapOrDragOutsideDecides)
{
    show(TipsWindow::create("A long help text that wraps", engine::TextHAlignment::Center));
    // The box reaches 240 points to each side of the centre and 150 up and down, so this point
    // lies inside it.
    tap(centre() + engine::Vec2(100, 50));
    EXPECT_TRUE(popups().hasPopView());
    // A drag that ends far from where it began is no tap.
    down(engine::Vec2(10, 10));
    // Both ends of the drag lie outside the box, so the 30 points travelled are what keeps the tip
    // open. The plain tap at the starting point below does close it.
    move(engine::Vec2(10, 40));
    up(engine::Vec2(10, 40));
    EXPECT_TRUE(popups().hasPopView());
    tap(engine::Vec2(10, 10));
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_NE(std::find(posted.begin(), posted.end(), "scene_changed"), posted.end());
}

TEST_F(TipsWindowsTest, TheTipWrapsItsTextAndKeepsItsBoxSize)
{
    std::string longText;
    for (int word = 0; word < 200; ++word) {
        longText += "word ";
    }
    TipsWindow* window = show(TipsWindow::create(longText, engine::TextHAlignment::Left));
    auto* label = part<RVLabel>(window, "m_msgLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getContentSize().width, TipsWindow::kTextWidth);
    // The text has to be taller than the 300 point box, or the unchanged box size checked next
    // would prove nothing.
    EXPECT_GT(label->getContentSize().height, 300);
    // Size times scale gives the height as drawn, whether the sprite was resized or stretched to
    // its 300 points.
    EXPECT_EQ(named(window, "m_buildBG")->getContentSize().height * named(window, "m_buildBG")->getScaleY(), 300);
}

TEST_F(TipsWindowsTest, TheTitledTipGrowsToItsTextsAndKeepsTheLayoutsFontSizesForZero)
{
    TipsNewWindow* window =
        show(TipsNewWindow::create("Title", "One\nTwo\nThree", engine::TextHAlignment::Center, 0, 0));
    auto* title = part<RVLabel>(window, "m_titleLabel");
    auto* text = part<RVLabel>(window, "m_msgLabel");
    auto* box = part<engine::Scale9Sprite>(window, "m_buildBG");
    auto* divider = part<engine::Scale9Sprite>(window, "m_buildBG2");
    ASSERT_TRUE(title && text && box && divider);
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(text->getFontSize(), 30);
    const int titleHeight = height(title);
    const int textHeight = height(text);
    // With different heights, a mix-up of title and text in the positions below cannot go
    // unnoticed.
    ASSERT_GT(textHeight, titleHeight);
    // The 50 points are 10 above the title, 10 between title and text and 30 below the text. A
    // title of 30 and a text of 90 make a box of 170: the title fills 10 to 40 from the top, the
    // text 50 to 140.
    EXPECT_EQ(box->getContentSize().height, titleHeight + textHeight + 50);
    const float top = box->getPositionY() + box->getContentSize().height / 2;
    EXPECT_EQ(title->getPositionY(), top - titleHeight / 2 - 10);
    // Half of the 10 point gap below the title, so the divider runs midway between the title and
    // the text.
    EXPECT_EQ(divider->getPositionY(), title->getPositionY() - titleHeight / 2 - 5);
    // The halves are integer divisions, so an odd height loses half a point; the check of the
    // text's foot therefore allows a difference of 1.
    EXPECT_EQ(text->getPositionY(), title->getPositionY() - titleHeight / 2 - textHeight / 2 - 10);
    // The text's foot is 30 points above the box's.
    EXPECT_NEAR(text->getPositionY() - textHeight / 2.0F, top - box->getContentSize().height + 30, 1);

    tap(centre() + engine::Vec2(200, 40));
    EXPECT_TRUE(popups().hasPopView());
    tap(engine::Vec2(5, 5));
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(TipsWindowsTest, OnlyTheFontSizeGivenChanges)
{
    // Zero keeps the layout's 30 for the title while the text takes the given 20, so each size is
    // decided by itself.
    TipsNewWindow* window = show(TipsNewWindow::create("T", "Text", engine::TextHAlignment::Left, 0, 20));
    EXPECT_EQ(part<RVLabel>(window, "m_titleLabel")->getFontSize(), 30);
    EXPECT_EQ(part<RVLabel>(window, "m_msgLabel")->getFontSize(), 20);
}

TEST_F(TipsWindowsTest, TheVipTipGrowsWithItsTextAndClosesByOkOrOutside)
{
    // Either way of closing ends the window, so each round opens a new one.
    for (const bool byOk : {true, false}) {
        TipsVipWindow* window = show(TipsVipWindow::create("Title", "One\nTwo\nThree\nFour"));
        auto* box = part<engine::Scale9Sprite>(window, "m_buildBG");
        auto* text = part<RVLabel>(window, "m_msgLabel");
        engine::Node* button = named(window, "m_btnOk");
        engine::Node* up = named(window, "m_upNode");
        ASSERT_TRUE(box && text && button && up);
        // The box is the text, the button and 160 points for the rest. A text of 120 and the
        // button's 71 make 351, where the layout had 300.
        const int total = static_cast<int>(height(text) + button->getContentSize().height + 160);
        EXPECT_EQ(box->getContentSize().height, total);
        // Measured from the box's middle: the button's lower edge stays 30 points above the box's
        // foot. For a total of 351 that is 35.5 + 30 - 175 = -109.5.
        EXPECT_EQ(button->getPositionY(), button->getContentSize().height / 2 + 30 - total / 2);
        // The node rises by half of what the box gained, which keeps its distance to the top edge.
        // For 351 it goes from 60 to 60 + 25 = 85.
        EXPECT_EQ(up->getPositionY(), 60 + (total - 300) / 2);
        EXPECT_EQ(text->getPositionY(), up->getPositionY());
        // The text hangs below the title, clear of it and of the button, however many lines it has.
        auto* title = part<RVLabel>(window, "m_msgLabelTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_GE(up->getPositionY() + title->boundingBox().getMinY(), text->boundingBox().getMaxY());
        EXPECT_GE(text->boundingBox().getMinY(), button->boundingBox().getMaxY());
        if (byOk) {
            // tap() takes a point on the screen, so the button's middle, counted from its own
            // lower left corner, is converted first.
            tap(button->convertToWorldSpace(
                engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        } else {
            tap(engine::Vec2(5, 5));
        }
        EXPECT_FALSE(popups().hasPopView()) << byOk;
        // Gives the closed window time to go before the next round opens another.
        run(0.3F);
    }
}

TEST_F(TipsWindowsTest, TheGuideTipSitsMidScreenForZeroAndAnyTapClosesIt)
{
    TipsGuideWindow* window = show(TipsGuideWindow::create("Tap anywhere", 0, engine::TextHAlignment::Center));
    EXPECT_EQ(named(window, "m_totalNode")->getPositionY(), centre().y);
    // The layer behind the window is fully transparent, so the scene is not darkened under the
    // guide tip.
    EXPECT_EQ(window->getColorShowLayer()->getOpacity(), 0);
    // The centre lies on the box itself, where a tap leaves the other tips open.
    tap(centre());
    EXPECT_FALSE(popups().hasPopView());

    // A height other than zero is used as it is given.
    TipsGuideWindow* high = show(TipsGuideWindow::create("High", 700, engine::TextHAlignment::Center));
    EXPECT_EQ(named(high, "m_totalNode")->getPositionY(), 700);
}

// Adds the resource help window's layout to the tips fixture: a list 700 points high with three
// sections. Section n holds labels 2n and 2n + 1, so the lower labels are 3, 5 and 7, while label
// 1 is the heading outside the list.
class TipsWithPicWindowTest : public TipsWindowsTest {
protected:
    void SetUp() override
    {
        TipsWindowsTest::SetUp();
        std::string sections;
        for (int section = 1; section <= 3; ++section) {
            const std::string n = std::to_string(section);
            // The sections start at 550, 300 and 50, evenly spaced whatever their texts need, so
            // the stacked positions checked later must come from the window.
            sections += "<node name=\"m_infoNode" + n + "\" at=\"0 " + std::to_string(800 - 250 * section) +
                        "\" size=\"0 0\"><RVLabel name=\"m_infoLabel" + std::to_string(2 * section) +
                        "\"/><node name=\"m_spriteNode" + n + "\"/><RVLabel name=\"m_infoLabel" +
                        std::to_string(2 * section + 1) + "\" dimensions=\"200 0\"/></node>";
        }
        writeLayout("TipsWithPicView", R"(<layout><node at="50% 50%" size="0 0">
  <RVLabel name="m_infoLabel1" at="0 380"/>
  <button name="m_closeBtn" at="250 380" anchor="0.5" size="60 60" on="onCloseBtnClick"/>
  <node name="m_infoList" at="-240 -370" anchor="0" size="480 700">)" +
                                           sections + "</node></node></layout>");
        writeFile("regional/language_en.ini", "200209=Short\n200217=" + std::string(300, 'x') + "\n");
    }

    engine::Node* section(TipsWithPicWindow* window, int number)
    {
        // Null once the window has taken the section out of its tree.
        return named(window, "m_infoNode" + std::to_string(number));
    }
    int textHeight(TipsWithPicWindow* window, int label)
    {
        return height(part<RVLabel>(window, "m_infoLabel" + std::to_string(label)));
    }
};

TEST_F(TipsWithPicWindowTest, GoldStacksThreeSectionsDownwardsAndOpensTheListAtItsTop)
{
    TipsWithPicWindow* window = show(TipsWithPicWindow::create("Gold"));
    engine::ScrollView* list = window->getList();
    ASSERT_NE(list, nullptr);
    int heights[3] = {};
    int total = 0;
    for (int index = 0; index < 3; ++index) {
        // Each section takes 290 points plus the height of its lower label: 3, 5 or 7 for index 0,
        // 1 or 2.
        heights[index] = 290 + textHeight(window, 3 + 2 * index);
        total += heights[index];
        EXPECT_EQ(section(window, index + 1)->getParent(), list->getContainer()) << index;
        EXPECT_TRUE(section(window, index + 1)->isVisible()) << index;
    }
    ASSERT_GT(total, 700) << "the long gold text makes the list scroll";
    EXPECT_EQ(list->getContentSize().height, total);
    // A section's position is its top edge, and y grows upwards, so the first sits at the full
    // height and each next one lower by the height before it. Heights of 300, 400 and 310 give
    // 1010, 710 and 310.
    EXPECT_EQ(section(window, 1)->getPositionY(), total);
    EXPECT_EQ(section(window, 2)->getPositionY(), heights[1] + heights[2]);
    EXPECT_EQ(section(window, 3)->getPositionY(), heights[2]);
    // The offset that brings the content's top to the top of the view: with a total of 1010 it is
    // 700 - 1010 = -310.
    EXPECT_EQ(list->getContentOffset().y, 700 - total);
}

TEST_F(TipsWithPicWindowTest, OtherResourcesShowTwoSectionsAndUnknownKindsNone)
{
    TipsWithPicWindow* food = show(TipsWithPicWindow::create("Food"));
    ASSERT_NE(food->getList(), nullptr);
    EXPECT_EQ(section(food, 3), nullptr) << "the third section stays out of the list";
    // As the last section shown, it sits at exactly its own height above the list's foot.
    EXPECT_EQ(section(food, 2)->getPositionY(), 290 + textHeight(food, 5));
    // Removed through the manager, since a tap outside does not close this window.
    popups().removePopupView(food, true, true);
    run(0.3F);

    // Kinds are matched with their capital letter, so this one is unknown: no list is built, and
    // the third section stays where the layout put it.
    TipsWithPicWindow* unknown = show(TipsWithPicWindow::create("food"));
    EXPECT_EQ(unknown->getList(), nullptr);
    EXPECT_TRUE(section(unknown, 3)->isVisible());
}

TEST_F(TipsWithPicWindowTest, OnlyTheCloseButtonClosesIt)
{
    show(TipsWithPicWindow::create("Monster"));
    // The same corner tap closes the other tips.
    tap(engine::Vec2(5, 5));
    EXPECT_TRUE(popups().hasPopView());
    // The layout's root stands at the screen's centre, so the button's place in the layout is
    // added to it.
    tap(centre() + engine::Vec2(250, 380));
    EXPECT_FALSE(popups().hasPopView());
}

} // namespace
} // namespace testing_popup
