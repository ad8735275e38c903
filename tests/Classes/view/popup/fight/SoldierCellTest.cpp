// A soldier row of the march dispatch window: the nine-slices of its slider track and number field, and the field's
// own colour.
#include "../PopupFixture.h"

#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/fight/SoldierCell.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/EditBox.h"

#include <vector>

namespace testing_popup {
namespace {

class SoldierCellTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        WorldData::clearData();
        writeLayout("MarchingWindow", R"(<layout><node name="m_sliderNode"/><node name="m_editNode"/>
  <button name="m_subBtn" size="44 44" on="onSubClick"/><button name="m_addBtn" size="44 44" on="onAddClick"/>
</layout>)");
    }

    void TearDown() override
    {
        WorldData::clearData();
        PopupTest::TearDown();
    }

    static std::vector<float> slicesOf(const engine::Scale9Sprite* picture)
    {
        return {picture->getInsetLeft(), picture->getInsetRight(), picture->getInsetTop(), picture->getInsetBottom()};
    }
};

TEST_F(SoldierCellTest, TheTrackAndTheFieldKeepTheirRimsWhenStretched)
{
    SoldierCell* row = SoldierCell::create("107200", 0, -1, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->getSlider(), nullptr);
    const engine::Scale9Sprite* track = nullptr;
    for (engine::Node* child : row->getSlider()->getChildren()) {
        if (auto* picture = dynamic_cast<engine::Scale9Sprite*>(child)) {
            track = picture;
        }
    }
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(slicesOf(track), (std::vector<float>{25, 25, 8, 8})) << "the track's rounded ends";
    EXPECT_EQ(track->getContentSize(), engine::Size(260, 30));

    ASSERT_NE(row->getEditBox(), nullptr);
    const engine::Scale9Sprite* field = row->getEditBox()->getBackgroundSprite();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(slicesOf(field), (std::vector<float>{10, 10, 10, 10})) << "the number field's frame";
    EXPECT_EQ(row->getEditBox()->getFontColor(), engine::colors::kWhite) << "the count keeps the field's own colour";
}

} // namespace
} // namespace testing_popup
