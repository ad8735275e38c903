// Button titles fitted to their buttons, and the edit boxes that layouts make.
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RvAnimNode.h"

#include "WidgetFixture.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how setButtonTitle picks a font size from a button's preferred size, and what an edit box
// made from a layout looks like with and without attributes. The title tests build a button with a
// known old title and size, call setButtonTitle, then read the size back from the label of the
// normal state. The edit box test writes a layout, loads it into an owner that binds the boxes by
// name, and compares their properties.
class ButtonTitleTest : public testing_widgets::WidgetTest {
protected:
    engine::ControlButton* button(engine::Size preferred, float fontSize)
    {
        // The title "Old" lets a test tell a replaced text from one left alone.
        auto* made = engine::ControlButton::create("Old", "Noto Sans", fontSize);
        made->setPreferredSize(preferred);
        return made;
    }
    static float titleSize(engine::ControlButton* button)
    {
        // The cast gives null for a label of another class, so this suits only buttons whose
        // normal title is a LabelTTF.
        return dynamic_cast<engine::LabelTTF*>(button->getTitleLabelForState(engine::ControlState::Normal))
            ->getFontSize();
    }
};

TEST_F(ButtonTitleTest, TheTitleGrowsOrShrinksToItsShareOfTheButton)
{
    engine::ControlButton* wide = button({200, 60}, 24);
    setButtonTitle(wide, "Recruit the whole garrison now", 0.9F, 0.75F, false);
    // A separate label with the same text, font and starting size gives the unscaled measure the
    // expected size is worked out from.
    engine::RefPtr<engine::LabelTTF> probe =
        engine::LabelTTF::create("Recruit the whole garrison now", "Noto Sans", 24);
    // The title may fill 200 * 0.9 = 180 by 60 * 0.75 = 45; the tighter side decides the scale.
    const float scale = std::min(180 / probe->getContentSize().width, 45 / probe->getContentSize().height);
    EXPECT_FLOAT_EQ(titleSize(wide), std::min(std::trunc(24 * scale), 26.0F));
    // Proves that this text really shrinks, which the formula above would not show by itself.
    EXPECT_LT(titleSize(wide), 24);
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        EXPECT_EQ(wide->getTitleForState(state), "Recruit the whole garrison now");
    }
    EXPECT_EQ(wide->getTitleLabelForState(engine::ControlState::Normal)->getEngineParent(), wide);

    engine::ControlButton* big = button({600, 200}, 24);
    setButtonTitle(big, "OK", 0.9F, 0.75F, false);
    // Two letters in a 540 by 150 share would scale far past 24, so the cap of 26 decides.
    EXPECT_FLOAT_EQ(titleSize(big), 26);

    engine::ControlButton* factors = button({200, 60}, 24);
    setButtonTitle(factors, "Anything at all", 0.9F, 0.75F, true);
    // With the last argument true the text is not measured: 24 * 0.75, the smaller factor, gives
    // 18.
    EXPECT_FLOAT_EQ(titleSize(factors), 18);
}

TEST_F(ButtonTitleTest, AnEmptyTitleKeepsAWholeSize)
{
    // Nothing to measure: no division by a zero size, and the size stays as it was.
    engine::ControlButton* sized = button({200, 60}, 24);
    setButtonTitle(sized, "", 0.9F, 0.75F, false);
    EXPECT_FLOAT_EQ(titleSize(sized), 24);
    EXPECT_EQ(sized->getTitleForState(engine::ControlState::Highlighted), "");
}

TEST_F(ButtonTitleTest, AButtonWithoutASizeKeepsItsTitleSize)
{
    engine::ControlButton* plain = button({0, 0}, 24);
    setButtonTitle(plain, "Go", 0.9F, 0.75F, false);
    EXPECT_FLOAT_EQ(titleSize(plain), 24);
    // Without a size a new text is not applied, yet the empty one below does replace the old
    // title.
    EXPECT_EQ(plain->getTitleForState(engine::ControlState::Normal), "Old");
    setButtonTitle(plain, "", 0.9F, 0.75F, false);
    EXPECT_EQ(plain->getTitleForState(engine::ControlState::Normal), "");
}

TEST_F(ButtonTitleTest, EveryLayoutEditBoxStartsWideWithBlackText)
{
    writeLayout("Fields", R"(<layout>
  <editbox name="m_plain"/>
  <editbox name="m_sized" size="300 48" placeholder="Name" fontColor="#ff0000" maxLength="12"/>
</layout>)");
    struct Owner : public engine::Creatable<Owner, RvAnimNode> {
        SafeObject<engine::EditBox> m_plain;
        SafeObject<engine::EditBox> m_sized;
        void bindLayout(LayoutBindings& bind) override
        {
            // The names must match those in the layout, or the members stay unset and the
            // assertions below stop the test before they are dereferenced.
            bind.member("m_plain", m_plain);
            bind.member("m_sized", m_sized);
        }
    };
    auto* owner = Owner::create();
    ASSERT_NE(loadLayoutFile("Fields", owner, owner), nullptr) << testing::PrintToString(logLines);
    ASSERT_TRUE(owner->m_plain);
    EXPECT_EQ(owner->m_plain->getPreferredSize(), EditBoxInstall::kDefaultSize);
    EXPECT_EQ(owner->m_plain->getFontColor(), engine::Color3B(0, 0, 0));
    ASSERT_TRUE(owner->m_sized);
    EXPECT_EQ(owner->m_sized->getPreferredSize(), engine::Size(300, 48));
    EXPECT_EQ(owner->m_sized->getFontColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(owner->m_sized->getMaxLength(), 12);
    EXPECT_EQ(owner->m_sized->getPlaceHolder(), "Name");
}

} // namespace
