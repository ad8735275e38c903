// The pushed-reward pages without a server: paging through the pending awards and the page buttons' touch, what
// collecting shows next, the row of reward icons with its summary and centring, and a window opened with nothing.
#include "../../../controller/ItemFixture.h"

#include "controller/event/GCMAwardController.h"
#include "model/RewardInfo.h"
#include "view/popup/mission/GCMAwardWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The pending awards live in a shared controller and outlast a window, so both SetUp and TearDown
// empty the list; a test pends its awards first and opens the window afterwards, as the pages are
// read from that list.
class GCMAwardWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        writeLayout("GCMRewardView", R"(<layout>
  <panel name="m_bg" at="50% 50%" anchor="0.5" size="560 520"/>
  <RVLabel name="m_rewardTitle" at="50% 50%+220" anchor="0.5"/>
  <RVLabel name="m_rewardContent" at="50% 50%+140" anchor="0.5"/>
  <node name="m_rewardNode" at="50% 50%" size="0 0"/>
  <button name="m_leftBtn" at="50%-240 50%" anchor="0.5" size="60 60" on="onLeftBtnClick"/>
  <button name="m_rightBtn" at="50%+240 50%" anchor="0.5" size="60 60" on="onRightBtnClick"/>
  <button name="m_rewardBtn" at="50% 50%-200" anchor="0.5" size="200 64" on="onRewardClick"/>
  <button name="m_closeBtn" at="50%+250 50%+230" anchor="0.5" size="50 50" on="onCloseClick"/>
</layout>)");
        writeLayout("RewardCell", R"(<layout size="110 140">
  <node name="m_picNode" at="55 80" size="0 0"/>
  <RVLabel name="m_nameLabel" at="55 24" anchor="0.5"/>
  <RVLabel name="m_numLabel" at="55 4" anchor="0.5"/>
</layout>)");
        awards().clear();
    }

    void TearDown() override
    {
        awards().clear();
        ItemTest::TearDown();
    }

    // Returns the controller's own list by reference, so what the tests push, clear or count is
    // what the window pages through.
    static std::vector<RewardDataInfo>& awards() { return GCMAwardController::getInstance()->pendingAwards; }

    // A reward string holds items parted by "|", each with three fields parted by commas, as in
    // "gold,0,10". The id goes into the title and the text as well, which keeps the pages apart.
    static void pend(const std::string& actId, const std::string& reward)
    {
        RewardDataInfo award;
        award.actId = actId;
        award.title = "Title " + actId;
        award.contents = "Text " + actId;
        award.reward = reward;
        awards().push_back(award);
    }

    // Shows the window through the popup layer, unlike a bare create, so that isOpen can find the
    // scene above it; the short run lets the popup settle before the test looks at it.
    GCMAwardWindow* open()
    {
        GCMAwardWindow* window = GCMAwardWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        run(0.1F);
        return window;
    }

    // Searches depth first and tests the node itself before its children, so the first match in
    // child order wins.
    static engine::Node* findNamed(engine::Node* node, std::string_view name)
    {
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Gives null both for a missing name and for a node of another type; the tests use the result
    // unchecked, so the layout above must keep these button names.
    static engine::ControlButton* button(GCMAwardWindow* window, std::string_view name)
    {
        return dynamic_cast<engine::ControlButton*>(findNamed(window, name));
    }

    // Walks up the parents until it meets the scene. A window taken out of the tree, or hanging
    // under a detached parent, runs out of parents and counts as closed.
    bool isOpen(GCMAwardWindow* window)
    {
        for (engine::Node* node = window; node != nullptr; node = node->getParent()) {
            if (node == scene) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GCMAwardWindowTest, CollectingShowsTheNextPageAndThePageButtonsFollowTheList)
{
    pend("A", "gold,0,10");
    pend("B", "gold,0,20");
    pend("C", "gold,0,30");
    GCMAwardWindow* window = open();
    ASSERT_TRUE(isOpen(window));
    EXPECT_EQ(window->getActId(), "A");
    EXPECT_FALSE(button(window, "m_leftBtn")->isTouchEnabled()) << "the first page";
    EXPECT_TRUE(button(window, "m_rightBtn")->isTouchEnabled());

    // Collecting A on page 0 asks for page 1. The list has shrunk to B and C by then, so page 1 is
    // C and B is passed over.
    window->onClickAward(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(awards().size(), 2U);
    EXPECT_EQ(window->getPage(), 1);
    EXPECT_EQ(window->getActId(), "C") << "page 1 of what is left";
    EXPECT_FALSE(button(window, "m_rightBtn")->isTouchEnabled()) << "the last page";
    // From page 1 back to page 0, where B has moved up after A was collected.
    window->onClickLeftBtn(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(window->getActId(), "B");

    // Collecting on the last page goes past the end, which shows the first page.
    window->onClickRightBtn(nullptr, engine::ControlEvent::TouchUpInside);
    window->onClickAward(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(awards().size(), 1U);
    EXPECT_EQ(window->getPage(), 0);
    EXPECT_EQ(window->getActId(), "B");
    EXPECT_TRUE(button(window, "m_rightBtn")->isTouchEnabled()) << "the page asked for was 2, not the last";
    EXPECT_FALSE(button(window, "m_leftBtn")->isTouchEnabled());

    // B is the one award left, so this empties the list; the run after it gives the popup time to
    // leave the scene.
    window->onClickAward(nullptr, engine::ControlEvent::TouchUpInside);
    run(0.5F);
    EXPECT_TRUE(awards().empty());
    EXPECT_FALSE(isOpen(window)) << "the last award collected closes the window";
}

TEST_F(GCMAwardWindowTest, TheRowShowsTheKnownKindsCentredAndSumsThem)
{
    struct Case {
        std::string reward;
        size_t cells;
        float x;
        std::string summary;
    };
    // The expected x follows 60 - 60 * cells: two cells give -60, three give -120, and an empty
    // row stays at 60. The summary puts two spaces before every entry, the first included.
    const Case cases[] = {
        {"gold,0,100|gold,0,250", 2, -60, "  gold+ 100  gold+ 250"},
        {"money,0,1000|wood,0,5|iron,0,7", 3, -120, "  money+ 1000  wood+ 5  iron+ 7"},
        // Kinds outside the table and items short of their three fields make nothing.
        {"stone,0,5|gold,9", 0, 60, ""},
        {"", 0, 60, ""},
    };
    for (const Case& c : cases) {
        awards().clear();
        pend("A", c.reward);
        // A second award that must not show: if the row took more than the current page, there
        // would be one cell too many and a "gold+ 1" in the summary.
        pend("B", "gold,0,1");
        // The window is never put on the scene here; create alone already fills the row, its
        // position and the summary.
        GCMAwardWindow* window = GCMAwardWindow::create();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getRewardNode()->getChildrenCount(), c.cells) << c.reward;
        EXPECT_EQ(window->getRewardNode()->getPositionX(), c.x) << c.reward;
        EXPECT_EQ(window->getSummary(), c.summary) << c.reward;
    }
}

TEST_F(GCMAwardWindowTest, OneAwardLeavesBothPageButtonsOffAndNoneClosesAtOnce)
{
    pend("A", "gold,0,10");
    GCMAwardWindow* window = open();
    EXPECT_FALSE(button(window, "m_leftBtn")->isTouchEnabled());
    EXPECT_FALSE(button(window, "m_rightBtn")->isTouchEnabled());
    // The first window has to be gone before the list is emptied, so that the second one is judged
    // by itself.
    popups().removeAllPopupView();
    run(0.5F);

    awards().clear();
    // Even with no awards create returns a window; it closes by itself during the run that
    // follows.
    GCMAwardWindow* empty = open();
    run(0.5F);
    EXPECT_FALSE(isOpen(empty)) << "nothing to collect";
}

} // namespace
