// The colour tuning panel: the values it opens with, and what moving a slider stores and shows.
#include "../../Ext/GUI/WidgetFixture.h"

#include "view/popup/RGBTest.h"

#include "Ext/GUI/RVLabel.h"
#include "view/guiExt/SliderBar.h"

#include <gtest/gtest.h>

namespace {

// Drives the panel through its own sliders and checks each outcome twice, in the stored value
// behind the getters and in the text beside the slider. Sliders and value labels are children of
// one slider node: a slider is tagged with its row, a value label with the row plus
// kValueLabelTagOffset, so the helpers reach both from a row number. SetUp puts a new panel on the
// scene for each test, so a slider moved in one test leaves the next unaffected.
class RGBTestTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        panel = RGBTest::create("icon_gold.png", "icon_gold.png");
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel);
    }

    SliderBar* slider(int row) { return dynamic_cast<SliderBar*>(findSlider(row)); }
    engine::Node* findSlider(int row)
    {
        // A matching tag is not enough: the child must also be a SliderBar, so another widget with
        // the same tag is passed over.
        for (engine::Node* child : panel->getSliderNode()->getChildren()) {
            if (child->getTag() == row && dynamic_cast<SliderBar*>(child)) {
                return child;
            }
        }
        return nullptr;
    }
    std::string shown(int row)
    {
        auto* label =
            dynamic_cast<RVLabel*>(panel->getSliderNode()->getChildByTag(row + RGBTest::kValueLabelTagOffset));
        // A missing label becomes a text no row shows, so the comparison fails readably instead of
        // dereferencing null.
        return label ? label->getString() : "<none>";
    }

    RGBTest* panel = nullptr;
};

TEST_F(RGBTestTest, ItOpensWithTheFilterAtRestAndTheSlidersMatching)
{
    EXPECT_EQ(panel->getHue(), 0);
    EXPECT_EQ(panel->getTintSaturation(), 1);
    EXPECT_EQ(panel->getTintBrightness(), 1);
    EXPECT_EQ(panel->getBrightness(), 0);
    EXPECT_FLOAT_EQ(panel->getContrast(), 1);
    EXPECT_FLOAT_EQ(panel->getSaturation(), 1);
    EXPECT_EQ(shown(3), "0.00");
    EXPECT_EQ(shown(4), "1.00");
}

TEST_F(RGBTestTest, MovingASliderStoresAndShowsItsRowsValue)
{
    struct Case {
        int row;
        float position;
        float stored;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0.5F, 180, "180.00"}, Case{3, 0, -1, "-1.00"}, Case{3, 1, 1, "1.00"}, Case{5, 0.25F, 2.5F, "2.50"}}) {
        ASSERT_NE(slider(c.row), nullptr);
        slider(c.row)->setValue(c.position);
        // Indexed by row, so the getters must stay in row order: row 3 is brightness and row 5
        // saturation.
        const float stored[] = {panel->getHue(),        panel->getTintSaturation(), panel->getTintBrightness(),
                                panel->getBrightness(), panel->getContrast(),       panel->getSaturation()};
        EXPECT_FLOAT_EQ(stored[c.row], c.stored) << c.row;
        EXPECT_EQ(shown(c.row), c.text) << c.row;
    }
    // Row 7 lies beyond the six rows stored above, and its position comes back unscaled.
    EXPECT_EQ(RGBTest::getVaue(0.37F, 7), 0.37F);
    EXPECT_EQ(RGBTest::getValueByType(nullptr), 0);
}

TEST_F(RGBTestTest, EachRowsNameSliderAndValueStandOnItsLine)
{
    engine::Node* rows = panel->getSliderNode();
    for (int row = 0; row < RGBTest::kRows; ++row) {
        SliderBar* bar = slider(row);
        auto* value = dynamic_cast<RVLabel*>(rows->getChildByTag(row + RGBTest::kValueLabelTagOffset));
        ASSERT_TRUE(bar && value) << row;
        RVLabel* name = nullptr;
        for (engine::Node* child : rows->getChildren()) {
            auto* label = dynamic_cast<RVLabel*>(child);
            // The name label is recognised by elimination: an RVLabel at the slider's exact height
            // that isn't the value label.
            if (label && label != value && label->getPositionY() == bar->getPositionY()) {
                name = label;
            }
        }
        ASSERT_NE(name, nullptr) << row;
        // Rows are 60 points apart downwards; the name and the slider start at x 0, the value ends at x 290.
        const float y = -60.0F * static_cast<float>(row);
        EXPECT_EQ(bar->getPosition(), engine::Vec2(0, y)) << row;
        EXPECT_EQ(name->getPosition(), engine::Vec2(0, y)) << row;
        EXPECT_EQ(value->getPosition(), engine::Vec2(290, y)) << row;
    }
}

} // namespace
