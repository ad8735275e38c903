// A soldier row of the march dispatch window: the nine-slices of its slider track and number field, and how its
// slider, buttons and typed count choose soldiers within the free count and the march's capacity.
#include "../PopupFixture.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/TroopsNewManager.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/fight/SoldierCell.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Creates soldier rows on their own, without the march window, and checks that a row's slider,
// number field and entry in warTroops agree after each way of choosing. rowOf() fills the free and
// remaining counts and the capacity before it creates the row. Rows of different kinds share these
// singletons, so soldiers chosen on one row use up capacity for the next. The fixture therefore
// clears the choice and the capacity around each test.
class SoldierCellTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        WorldData::clearData();
        clearChoice();
        writeLayout("MarchingWindow", R"(<layout><node name="m_sliderNode"/><node name="m_editNode"/>
  <button name="m_subBtn" size="44 44" on="onSubClick"/><button name="m_addBtn" size="44 44" on="onAddClick"/>
</layout>)");
    }

    void TearDown() override
    {
        clearChoice();
        FunctionBuildingController::getInstance()->marchBaseTroops = 0;
        WorldData::clearData();
        PopupTest::TearDown();
    }

    // Also needed between two marches within one test, where counts left from the first would use
    // up capacity in the second.
    static void clearChoice()
    {
        TroopsNewManager* troops = TroopsNewManager::getInstance();
        troops->warTroops.clear();
        troops->restTroops.clear();
        troops->openFreeTroops.clear();
    }

    /// A kind with `free` soldiers at home, none chosen yet, and a march that carries `capacity`.
    static SoldierCell* rowOf(const std::string& id, int32_t free, int32_t capacity = 1000, int32_t marchType = 0,
                              int32_t troopLimit = -1)
    {
        TroopsNewManager* troops = TroopsNewManager::getInstance();
        troops->openFreeTroops[id] = free;
        // With none chosen yet, the remaining soldiers equal the free ones.
        troops->restTroops[id] = free;
        // The capacity is one shared value, so the latest call sets it for rows created earlier
        // too.
        FunctionBuildingController::getInstance()->marchBaseTroops = capacity;
        return SoldierCell::create(id, 0, marchType, troopLimit);
    }

    // A kind without an entry reads as 0, and the lookup adds that entry.
    static int32_t chosen(const std::string& id) { return TroopsNewManager::getInstance()->warTroops[id]; }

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
    // On a track of 260 by 30 these slices leave a middle of 210 by 14 to stretch.
    EXPECT_EQ(slicesOf(track), (std::vector<float>{25, 25, 8, 8})) << "the track's rounded ends";
    EXPECT_EQ(track->getContentSize(), engine::Size(260, 30));

    ASSERT_NE(row->getEditBox(), nullptr);
    const engine::Scale9Sprite* field = row->getEditBox()->getBackgroundSprite();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(slicesOf(field), (std::vector<float>{10, 10, 10, 10})) << "the number field's frame";
}

TEST_F(SoldierCellTest, ATypedCountIsClampedToTheFreeSoldiers)
{
    SoldierCell* row = rowOf("107200", 50);
    ASSERT_NE(row, nullptr);
    // Against 50 free soldiers, text without a leading number counts as 0, "7x" keeps its 7, and a
    // number too large for 32 bits ends at 50 instead of wrapping round.
    const struct {
        const char* typed;
        int32_t chosen;
    } cases[] = {{"80", 50}, {"12", 12}, {"-5", 0}, {"abc", 0}, {"7x", 7}, {"", 0}, {"99999999999", 50}};
    for (const auto& c : cases) {
        row->getEditBox()->setText(c.typed);
        // Called by hand to end the typing, since the new text alone is not yet a choice.
        row->editBoxReturn(row->getEditBox());
        EXPECT_EQ(row->getCount(), c.chosen) << '"' << c.typed << '"';
        EXPECT_EQ(chosen("107200"), c.chosen) << '"' << c.typed << '"';
        // The thumb follows the clamped count, not the typed one: 12 of 50 puts it at 0.24.
        EXPECT_FLOAT_EQ(row->getSlider()->getValue(), static_cast<float>(c.chosen) / 50) << '"' << c.typed << '"';
        EXPECT_EQ(row->getEditBox()->getText(), std::to_string(c.chosen)) << '"' << c.typed << '"';
    }
}

TEST_F(SoldierCellTest, OneFewerStopsAtNoneAndOneMoreAtTheFreeCount)
{
    SoldierCell* row = rowOf("107200", 3);
    // Nothing is chosen yet, so this press must leave 0 and not go to -1.
    row->onSubClick();
    EXPECT_EQ(chosen("107200"), 0);
    // The fourth press finds all 3 soldiers chosen and changes nothing.
    for (const int32_t expected : {1, 2, 3, 3}) {
        row->onAddClick();
        EXPECT_EQ(chosen("107200"), expected);
    }
    EXPECT_FLOAT_EQ(row->getSlider()->getValue(), 1);
    row->onSubClick();
    EXPECT_EQ(chosen("107200"), 2);
    EXPECT_EQ(row->getEditBox()->getText(), "2");
}

TEST_F(SoldierCellTest, AChoicePastTheCapacityIsPulledBackOnItsOwnRowByTheExcess)
{
    // Both marches carry 30, but from different sources: the first takes the shared capacity and
    // ignores its limit of 10, the challenge stage takes its limit and ignores the capacity of
    // 1000.
    const struct {
        int32_t marchType;
        int32_t troopLimit;
        int32_t capacity;
    } marches[] = {{0, 10, 30}, {fight_march::kChallengeStage, 30, 1000}};
    for (const auto& march : marches) {
        SCOPED_TRACE(march.marchType);
        clearChoice();
        SoldierCell* other = rowOf("107201", 10, march.capacity, march.marchType, march.troopLimit);
        // The other row has to choose first, so that its 10 soldiers already count when the row
        // under test asks for all of its own.
        other->setSliderValue(1);
        ASSERT_EQ(chosen("107201"), 10);
        SoldierCell* row = rowOf("107200", 50, march.capacity, march.marchType, march.troopLimit);
        row->setSliderValue(1);
        // 10 and 50 make 60, which is 30 too many; the row that was moved gives up all 30 and
        // keeps 20.
        EXPECT_EQ(chosen("107200"), 20) << "50 wanted, 30 carried, 10 of them on the other row";
        EXPECT_EQ(row->getEditBox()->getText(), "20");
        EXPECT_FLOAT_EQ(row->getSlider()->getValue(), 20.0F / 50);
        EXPECT_EQ(chosen("107201"), 10) << "the other row keeps its count";
        row->onAddClick();
        // 21 and 10 make 31, so the one soldier in excess comes off again.
        EXPECT_EQ(chosen("107200"), 20) << "one more past the capacity is taken back";
    }
}

TEST_F(SoldierCellTest, AKindWithNoFreeSoldiersTakesNoChoice)
{
    SoldierCell* row = rowOf("107200", 0);
    EXPECT_FALSE(row->getSlider()->isEnabled());
    // These calls reach the row directly, past the disabled slider, so the row itself has to
    // refuse the choice.
    row->setSliderValue(1);
    row->onAddClick();
    EXPECT_EQ(chosen("107200"), 0);
    EXPECT_EQ(row->getEditBox()->getText(), "0");
    row->getEditBox()->setText("5");
    row->editBoxReturn(row->getEditBox());
    EXPECT_EQ(chosen("107200"), 0);
    // A share of 0 out of 0 would be no number and fail this comparison; the thumb has to stand at
    // a real 0.
    EXPECT_FLOAT_EQ(row->getSlider()->getValue(), 0);
}

} // namespace
} // namespace testing_popup
