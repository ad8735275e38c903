// The page bar's bounds and callback on every press, and the reward list's centred row and its malformed entries.
#include "PopupFixture.h"

#include "view/popup/PageBarNode.h"
#include "view/popup/RewardList.h"

#include "Ext/GUI/RVLabel.h"

#include <string>

namespace testing_popup {
namespace {

// A target for the page bar's callback; the count shows whether a press was reported even when the
// page did not change.
class Owner : public engine::Ref {
public:
    void changed() { ++calls; }
    int calls = 0;
};

class PageBarTest : public PopupTest {
protected:
    // The bar stays at the scene's origin and its buttons have anchor 0, so the layout's numbers
    // are scene coordinates too: m_btnNext covers x 200 to 260 and y 0 to 40.
    void SetUp() override
    {
        PopupTest::SetUp();
        writeLayout("PageBar", R"(<layout><node at="0 0" size="0 0">
  <button name="m_btnFirst" at="0 0" anchor="0" size="60 40" on="onBtnFirstClick"/>
  <button name="m_btnPrev" at="70 0" anchor="0" size="60 40" on="onBtnPrevClick"/>
  <RVLabel name="m_numTxt" at="150 0" string="-"/>
  <button name="m_btnNext" at="200 0" anchor="0" size="60 40" on="onBtnNextClick"/>
  <button name="m_btnLast" at="270 0" anchor="0" size="60 40" on="onBtnLastClick"/>
</node></layout>)");
        bar = PageBarNode::create("PageBar", 1, 5);
        scene->addChild(bar);
        bar->setCallback(&owner, &Owner::changed);
    }

    std::string label() { return textIn(bar); }

    static std::string textIn(engine::Node* node)
    {
        if (auto* text = dynamic_cast<RVLabel*>(node)) {
            return text->getString();
        }
        for (engine::Node* child : node->getChildren()) {
            if (std::string found = textIn(child); found != "<none>") {
                return found;
            }
        }
        return "<none>";
    }

    Owner owner;
    PageBarNode* bar = nullptr;
};

TEST_F(PageBarTest, PressesStayInsideTheBoundsAndCallBackEveryTime)
{
    EXPECT_EQ(bar->getCurrpage(), 1);
    // The middle of m_btnNext. This one press goes through the touch path; the later ones call the
    // handlers directly.
    tap(engine::Vec2(230, 20));
    EXPECT_EQ(bar->getCurrpage(), 2);
    EXPECT_EQ(label(), "page 2");
    EXPECT_EQ(owner.calls, 1);

    // Last goes to 5 and Next stays there, First goes to 1 and Prev stays there. All four presses
    // call back, which with the tap makes 5 calls.
    bar->onBtnLastClickHandler();
    bar->onBtnNextClickHandler();
    EXPECT_EQ(bar->getCurrpage(), 5);
    bar->onBtnFirstClickHandler();
    bar->onBtnPrevClickHandler();
    EXPECT_EQ(bar->getCurrpage(), 1);
    EXPECT_EQ(label(), "page 1");
    EXPECT_EQ(owner.calls, 5);
}

TEST_F(PageBarTest, TheMinimumWinsOverALowerMaximumAndNewBoundsWaitForAPress)
{
    // Contradictory bounds: the page stays 1 until a press, and then the minimum 4 decides, not
    // the maximum 2.
    bar->setMinAndMax(4, 2);
    EXPECT_EQ(bar->getCurrpage(), 1);
    bar->onBtnNextClickHandler();
    EXPECT_EQ(bar->getCurrpage(), 4);
}

TEST(RewardListTest, TheFirstCellCentresTheRow)
{
    // The first cell stands at -50 * (count - 1), so five cells start at -200 and a single one
    // sits at 0.
    const std::pair<int, int> cases[] = {{1, 0}, {2, -50}, {3, -100}, {4, -150}, {5, -200}};
    for (const auto& [count, x] : cases) {
        EXPECT_EQ(RewardList::firstCellX(count), x) << count;
    }
}

TEST_F(PageBarTest, TheRewardListTakesEmptyAndMalformedTextsWithoutFailing)
{
    // An entry needs three numbers. "1,2" has too few and "1,x,3" holds a letter, so neither makes
    // a cell, while the empty entry between two good ones is skipped without losing its
    // neighbours.
    const std::pair<const char*, size_t> cases[] = {{"", 0}, {"||", 0}, {"1,2", 0}, {"1,x,3|", 0}, {"1,2,3||4,5,6", 2}};
    for (const auto& [text, cells] : cases) {
        RewardList* list = RewardList::create(text);
        ASSERT_NE(list, nullptr) << text;
        EXPECT_EQ(list->getChildrenCount(), cells) << text;
    }
    // A zero in the middle of an entry is still a number, so "5,0,7" gets its cell, two steps to
    // the right of the first.
    RewardList* row = RewardList::create("1,2,3|4,5,6|5,0,7");
    ASSERT_EQ(row->getChildrenCount(), 3U);
    EXPECT_FLOAT_EQ(row->getChildren()[0]->getPositionX(), RewardList::firstCellX(3));
    EXPECT_FLOAT_EQ(row->getChildren()[2]->getPositionX(), RewardList::firstCellX(3) + 2 * RewardList::kCellStep);
}

} // namespace
} // namespace testing_popup
