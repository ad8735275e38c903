// The dismissal window: a drag chooses the whole soldiers the thumb has passed, the window's own moves keep the whole
// number they meant, and its track and plus and minus buttons keep their rims when stretched.
#include "../PopupFixture.h"

#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/fight/FireSoldierWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string_view>
#include <vector>

namespace testing_popup {
namespace {

// Opens the dismissal window on a small layout written by the fixture and compares its count,
// number field and slider after each kind of input. open() puts a wounded record into WorldData
// and gives the window a pointer to that same record, so the data has to outlive the window.
// Handlers and slider values are mostly driven directly, without touches.
constexpr const char* kKind = "107200";

// Depth first and starting with the root itself; the first node of that name wins, and null means
// there is none.
engine::Node* findNode(engine::Node* root, std::string_view name)
{
    if (root->getName() == name) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class FireSoldierWindowTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        WorldData::clearData();
        writeLayout("FireSoldierView", R"(<layout><node name="m_sprBG" size="500 300">
  <node name="m_sliderContainer"/><node name="m_editBoxNode" size="100 44"/>
  <button name="m_subBtn" size="44 44" on="onSubClick"/><button name="m_addBtn" size="44 44" on="onAddClick"/>
  <button name="m_fireBtn" size="120 50" on="onFireBtnClick"/><RVLabel name="m_numMaxText"/>
</node></layout>)");
    }

    void TearDown() override
    {
        // The window was created from a pointer into WorldData, so it is removed before that data
        // is cleared.
        popups().removeAllPopupView();
        WorldData::clearData();
        PopupTest::TearDown();
    }

    FireSoldierWindow* open(int32_t wounded)
    {
        cureInfo& record = WorldData::shared()->woundedSoldiers[kKind];
        record.id = kKind;
        record.dead = wounded;
        FireSoldierWindow* window = FireSoldierWindow::create(&record);
        // A failed create is not added as a popup; the null goes back to the caller, whose ASSERT
        // reports it.
        if (window) {
            popups().addPopupView(window, false, true, nullptr);
        }
        return window;
    }

    // The order is left, right, top, bottom, and the expected lists follow it.
    static std::vector<float> slicesOf(const engine::Scale9Sprite* picture)
    {
        return {picture->getInsetLeft(), picture->getInsetRight(), picture->getInsetTop(), picture->getInsetBottom()};
    }
};

TEST_F(FireSoldierWindowTest, ADragChoosesTheWholeSoldiersTheThumbHasPassed)
{
    FireSoldierWindow* window = open(100);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getSlider(), nullptr);
    struct Case {
        float value;
        int32_t count;
    };
    // The share is cut, not rounded: 0.557 of 100 is 55.7 and gives 55, 0.999 gives 99, and 0.004
    // gives 0. Only a thumb at the very end chooses all 100.
    for (const Case& drag : std::vector<Case>{{0.557F, 55}, {0.999F, 99}, {1.0F, 100}, {0.004F, 0}, {0.25F, 25}}) {
        // Setting the value takes the place of the drag; the count and the field must follow from
        // the change alone.
        window->getSlider()->setValue(drag.value);
        EXPECT_EQ(window->getCount(), drag.count) << "thumb at " << drag.value;
        EXPECT_EQ(window->getEditBox()->getText(), std::to_string(drag.count));
    }

    // One more and one fewer from a dragged count move by one soldier, not by the thumb's rounding.
    window->getSlider()->setValue(0.557F);
    window->addClick();
    // The steps run 55, 56, 55, 54. A count turned into a float share and cut back to a whole
    // number could come out one lower, so the window's own moves must not pass through that cut.
    EXPECT_EQ(window->getCount(), 56);
    window->subClick();
    window->subClick();
    EXPECT_EQ(window->getCount(), 54);
}

TEST_F(FireSoldierWindowTest, TheTrackAndTheButtonsKeepTheirRims)
{
    FireSoldierWindow* window = open(10);
    ASSERT_NE(window, nullptr);
    const engine::Scale9Sprite* track = nullptr;
    for (engine::Node* child : window->getSlider()->getChildren()) {
        if (auto* picture = dynamic_cast<engine::Scale9Sprite*>(child)) {
            track = picture;
        }
    }
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(slicesOf(track), (std::vector<float>{8, 8, 8, 8}));

    for (const char* name : {"m_subBtn", "m_addBtn"}) {
        auto* button = dynamic_cast<engine::ControlButton*>(findNode(window, name));
        ASSERT_NE(button, nullptr) << name;
        // States without a background are skipped, so the counter makes sure that at least one was
        // really compared.
        int grounds = 0;
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            if (const engine::Scale9Sprite* ground = button->getBackgroundSpriteForState(state)) {
                EXPECT_EQ(slicesOf(ground), (std::vector<float>{2, 2, 2, 2})) << name;
                ++grounds;
            }
        }
        EXPECT_GT(grounds, 0) << name;
    }
    const engine::Scale9Sprite* frame = window->getEditBox()->getBackgroundSpriteForState(engine::ControlState::Normal);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(slicesOf(frame), (std::vector<float>{1, 1, 1, 1})) << "the number field's frame";
}

TEST_F(FireSoldierWindowTest, WithoutWoundedTheSliderTakesNoTouchesButKeepsItsLook)
{
    for (const int32_t wounded : {0, 10}) {
        FireSoldierWindow* window = open(wounded);
        ASSERT_NE(window, nullptr);
        run(0.1F);
        // Touch and enabled state are separate: with none wounded the slider ignores touches, yet
        // stays enabled so that its look does not change.
        EXPECT_EQ(window->getSlider()->isTouchEnabled(), wounded > 0) << wounded << " wounded";
        EXPECT_TRUE(window->getSlider()->isEnabled()) << wounded << " wounded";
        // Finishing a typed number must not switch touches back on when there is nobody to
        // dismiss.
        window->editBoxReturn(window->getEditBox());
        EXPECT_EQ(window->getSlider()->isTouchEnabled(), wounded > 0) << "after typing, " << wounded << " wounded";
        EXPECT_TRUE(window->getSlider()->isEnabled());
        // The next open() rewrites the same record, so the window that points to it is closed
        // first.
        popups().removeAllPopupView();
    }
}

} // namespace
} // namespace testing_popup
