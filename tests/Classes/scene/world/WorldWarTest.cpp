// Relocation and the kingdom list: the city slot of a tapped tile, the nearby search, and the kingdom map's span,
// slots and points; a relocation popup needs the world scene, and a taken tile keeps the move button off.
#include "../../view/popup/PopupFixture.h"

#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "host/gallery/BareWorldScene.h"
#include "scene/world/ChangeServerPanel.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"
#include "scene/world/MoveCityPopUpView.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "scene/world/ServerListWindow.h"
#include "scene/world/WarNoticeInfoWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "engine/base/ContentGaps.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"

#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

// The tests name tiles by map point, while slotOfTappedIndex and the popups' create take an int
// index; this converts one into the other, with the cast for the unsigned index the manager
// returns. Tests that need a world scene install it themselves, and the fixture takes it away
// again afterwards.
int indexOf(float x, float y)
{
    return static_cast<int>(WorldNewManager::getCityIndexByCityPos({x, y}));
}

// Searches depth first, the node itself before its children. A node with the right name that is
// not a ControlButton yields null and its own children are not searched, but the search goes on
// with its siblings. The node must not be null, which is why the tests assert on a popup before
// they look for its button.
engine::ControlButton* findButton(engine::Node* node, const std::string& name)
{
    if (node->getName() == name) {
        return dynamic_cast<engine::ControlButton*>(node);
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::ControlButton* found = findButton(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class WorldWarTest : public PopupTest {
protected:
    // A test holds its scene in a local RefPtr, which is gone by the time this runs, so the
    // instance must not keep pointing at it. The tile records live in a singleton and would carry
    // a taken tile into the next test. The base class is torn down last.
    void TearDown() override
    {
        GlobalPlatScene::setInstance(nullptr);
        WorldNewManager::getInstance()->tileRecords.clear();
        PopupTest::TearDown();
    }
};

// A city slot is a point with odd x and even y whose sum is 3 mod 4, such as (5, 6) with sum 11.
// It covers itself and its four direct neighbours, so the parity of a tapped point and its sum mod
// 4 tell which way the slot lies.
TEST_F(WorldWarTest, ATappedTileBelongsToTheCitySlotThatCoversIt)
{
    const std::vector<std::tuple<engine::Vec2, engine::Vec2>> cases = {
        {{5, 7}, {5, 6}}, // both odd, sum 0 mod 4: the slot above
        {{4, 6}, {5, 6}}, // both even, sum 2 mod 4: the slot to the right
        {{6, 6}, {5, 6}}, // both even, sum 0 mod 4: the slot to the left
        {{5, 5}, {5, 6}}, // both odd, sum 2 mod 4: the slot below
        {{5, 6}, {5, 6}}, // the slot's own point
    };
    for (const auto& [tapped, slot] : cases) {
        EXPECT_EQ(move_city::slotOfTappedIndex(indexOf(tapped.x, tapped.y)), slot) << tapped.x << "," << tapped.y;
    }
    // Index 0 stands for (1, 1), whose slot lies off the grid.
    EXPECT_EQ(move_city::slotOfTappedIndex(0), engine::Vec2(0, 1));
    // The point returned for index 0 is one the settle check refuses, so passing it on cannot
    // found a city there.
    EXPECT_FALSE(WorldNewManager::getInstance()->checkCityCanSettle({0, 1}));
}

TEST_F(WorldWarTest, TheNearbySearchTriesEachOffsetOnceInOrder)
{
    std::vector<engine::Vec2> tried;
    // Records each candidate and refuses it, which forces the search through its whole list and
    // exposes the order.
    const auto none = [&](const engine::Vec2& p) {
        tried.push_back(p);
        return false;
    };
    // (-1, -1) reports that no candidate fitted. The starting point itself is never offered to the
    // predicate.
    EXPECT_EQ(move_city::nearbyPosition({10, 10}, none), engine::Vec2(-1, -1));
    // The diagonals, two steps on both axes, come before the straight moves of four. Every offset
    // changes the sum of x and y by -4, 0 or 4 and keeps both parities, so a search that starts on
    // a slot lands on another slot.
    const std::vector<engine::Vec2> expected = {{8, 8},   {12, 12}, {8, 12},  {12, 8},
                                                {10, 14}, {10, 6},  {14, 10}, {6, 10}};
    EXPECT_EQ(tried, expected);
    // The search stops at the first candidate accepted: the four diagonals have y = 8 or 12, so
    // the fifth, (10, 14), wins.
    EXPECT_EQ(move_city::nearbyPosition({10, 10}, [](const engine::Vec2& p) { return p.y == 14; }),
              engine::Vec2(10, 14));
}

TEST_F(WorldWarTest, TheKingdomMapGrowsWithTheNumberOfKingdoms)
{
    // The pairs sit on both sides of each step: 9 kingdoms still fit a span of 6 and the tenth
    // makes it 8; 36 fit 8 and the next makes it 10. No kingdoms at all still gives a span of 4.
    for (const auto& [count, span] :
         std::vector<std::pair<int, int>>{{0, 4}, {1, 6}, {9, 6}, {10, 8}, {36, 8}, {37, 10}}) {
        EXPECT_EQ(ServerListWindow::spanForKingdoms(count), span) << count << " kingdoms";
    }
    // One slot further on both axes moves the point by (230, 270), the difference between these
    // two results.
    EXPECT_EQ(ServerListWindow::getRealPt({4, 4}), engine::Vec2(1240, 1210));
    EXPECT_EQ(ServerListWindow::getRealPt({3, 3}), engine::Vec2(1010, 940));
    // Position to index and back must return the same slot, given the same span both times.
    for (const engine::Vec2 slot : {engine::Vec2{1, 1}, engine::Vec2{4, 4}, engine::Vec2{9, 2}}) {
        EXPECT_EQ(ServerListWindow::getPointByIndex(ServerListWindow::getIndexByPosition(slot, 6), 6), slot);
    }
    // Slots count from 1 and indexes from 0, with x running first. For a span of 6 the second row
    // begins at index 9, so a row holds nine slots, not six, and (9, 2) above is the last one of
    // its row.
    EXPECT_EQ(ServerListWindow::getIndexByPosition({2, 1}, 6), 1);
    EXPECT_EQ(ServerListWindow::getIndexByPosition({1, 2}, 6), 9);
}

TEST_F(WorldWarTest, ARelocationPopupNeedsTheWorldScene)
{
    // No scene is installed here, and create answers with null instead of a popup, so callers have
    // to check the result. The kingdom panel returns null for another reason: its number is not in
    // the list.
    EXPECT_EQ(MoveCityPopupNewView::create(indexOf(5, 6), false), nullptr);
    EXPECT_EQ(MoveCityPopUpView::create(indexOf(5, 6), false), nullptr);
    EXPECT_EQ(ChangeServerPanel::create(424242), nullptr) << "a kingdom the list does not hold";
}

TEST_F(WorldWarTest, ATakenTileKeepsTheMoveButtonOff)
{
    // The local reference keeps the scene alive while the popups are built and checked; it has to
    // be installed before the first create, which returns null without it.
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    WorldNewManager* world = WorldNewManager::getInstance();
    // The slot (51, 60) covers (50, 60), (52, 60), (51, 59) and (51, 61): land nobody holds.
    MoveCityPopupNewView* free = MoveCityPopupNewView::create(indexOf(50, 60), false);
    ASSERT_NE(free, nullptr);
    // The tapped (50, 60) is both even with sum 110, which is 2 mod 4, so the target is the slot
    // to its right.
    EXPECT_EQ(free->getTargetPos(), engine::Vec2(51, 60));
    ASSERT_NE(findButton(free, "moveButton"), nullptr);
    EXPECT_TRUE(findButton(free, "moveButton")->isEnabled());

    // Marks one of the covered neighbours, not the slot's own point, so the check has to look at
    // the whole footprint. The popup is created anew afterwards, since the first one was built
    // while the land was free.
    world->tileAt(WorldNewManager::getCityIndexByCityPos({51, 59})).type = WORLD_CITY_RESOURCE;
    // With false as the second argument the target stays on the tapped slot even if it is taken,
    // and the disabled button is what stops the move.
    MoveCityPopupNewView* blocked = MoveCityPopupNewView::create(indexOf(51, 60), false);
    ASSERT_NE(blocked, nullptr);
    EXPECT_FALSE(findButton(blocked, "moveButton")->isEnabled()) << "a mine lies under the top tile";

    // The nearby search steps off the taken land, to the first offset that fits.
    MoveCityPopupNewView* nearby = MoveCityPopupNewView::create(indexOf(51, 60), true);
    ASSERT_NE(nearby, nullptr);
    // The first offset is (-2, -2). The slot (49, 58) covers (48, 58), (50, 58), (49, 57) and (49,
    // 59), none of which is the taken (51, 59).
    EXPECT_EQ(nearby->getTargetPos(), engine::Vec2(49, 58));
    EXPECT_TRUE(findButton(nearby, "moveButton")->isEnabled());
}

TEST_F(WorldWarTest, TheGhostsButtonsWearTheirPicturesAndStandSideBySideUnderTheCity)
{
    // Each picture a frame of its own, so that the button's grounds show which one they wear.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // One plain white picture is enough for three frames: they are told apart by identity, and
    // their rectangles by side lengths of 20, 30 and 40. It has to be on disk before the texture
    // cache is asked for it.
    engine::Image(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255)).saveToFile((root / "ground.png").string());
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("ground.png");
    ASSERT_NE(texture, nullptr);
    float side = 20;
    // The frames must be registered under these names before buildGhost runs, so that the buttons
    // can find them.
    for (const char* name : {"anniu_jujue.png", "anniu_baocun.png", "anniu_jiasu00.png"}) {
        frames.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, side, side)), name);
        side += 10;
    }
    // Returns the frame behind a button state, or null if the state has no ground. As the expected
    // frames are registered above, and so are not null, a missing ground fails the comparison
    // rather than matching by accident.
    const auto wears = [&](engine::ControlButton* button, engine::ControlState state) {
        const engine::Scale9Sprite* ground = button->getBackgroundSpriteForState(state);
        return ground ? ground->getSpriteFrame() : nullptr;
    };
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    move_city::Ghost ghost = move_city::buildGhost(false, 0, move_city::kMoveItemId);
    ASSERT_TRUE(ghost.cancelButton && ghost.moveButton);
    // Plain pointers into the ghost, whose cityNode is the cancel button's parent, so ghost has to
    // live until the last check.
    engine::ControlButton* cancel = ghost.cancelButton;
    engine::ControlButton* move = ghost.moveButton;

    EXPECT_EQ(wears(cancel, engine::ControlState::Normal), frames.findSpriteFrame("anniu_jujue.png"));
    EXPECT_EQ(wears(move, engine::ControlState::Normal), frames.findSpriteFrame("anniu_baocun.png"));
    EXPECT_EQ(wears(move, engine::ControlState::Highlighted), frames.findSpriteFrame("anniu_baocun.png"));
    EXPECT_EQ(wears(move, engine::ControlState::Disabled), frames.findSpriteFrame("anniu_jiasu00.png"))
        << "a city that does not fit greys the move button";
    for (engine::ControlButton* button : {cancel, move}) {
        // The size is fixed and does not follow the frames, which are 20 to 40 points wide here.
        EXPECT_EQ(button->getPreferredSize(), engine::Size(114, 42)) << button->getName();
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
            EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(state), 22) << button->getName();
            EXPECT_FALSE(button->getTitleForState(state).empty()) << button->getName();
        }
    }
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        EXPECT_EQ(cancel->getTitleColorForState(state), engine::Color3B(181, 162, 119));
    }

    // Centred on the middle of the city, 15 points either side of it, on one line.
    EXPECT_EQ(cancel->getParent(), ghost.cityNode.getObject());
    // With a content width of 114, cancel stands at 256 - 57 - 15 = 184 and move at 256 + 57 + 15
    // = 328, which leaves 30 points between them.
    EXPECT_FLOAT_EQ(cancel->getPositionX(), 256 - cancel->getContentSize().width / 2 - 15);
    EXPECT_FLOAT_EQ(move->getPositionX(), 256 + move->getContentSize().width / 2 + 15);
    EXPECT_FLOAT_EQ(cancel->getPositionY(), 0);
    EXPECT_FLOAT_EQ(move->getPositionY(), 0);
    // The cost icon and its label are placed relative to the move button, so they shift with it:
    // for a button at (328, 0) they stand at (298, 45) and (320, 39).
    EXPECT_EQ(ghost.costNode->getPosition(), move->getPosition() + engine::Vec2(-30, 45));
    EXPECT_EQ(ghost.costLabel->getPosition(), move->getPosition() + engine::Vec2(-8, 39));
    engine::ContentGaps::clear();
}

TEST_F(WorldWarTest, TheWarNoticeStacksItsParagraphsFromTheBottomAndShowsTheTop)
{
    // Paragraphs of different heights, so that each one's place depends on the ones below it.
    writeFile("regional/language_en.ini",
              "110136=First\\nof three\\nlines\n110137=Second\n110138=Third\\nof two\n110139=Fourth\n");
    // Has to come after the file is written and before the window is created, which takes its
    // paragraphs from these texts. The file holds a backslash and an n, and the string check
    // further down shows that they arrive as real line breaks.
    RegionalController::shared()->loadLanguageINI();
    // The list node's height of 120 is the visible part of the scroll area and returns in the
    // offset check at the end.
    writeLayout("WarNoticeInfo", R"(<layout size="0 0">
  <node name="m_touchNode" size="400 400"/><RVLabel name="m_titleLabel"/>
  <node name="m_listNode" size="300 120">
    <RVLabel name="m_infoLabel1" anchor="0"/><RVLabel name="m_infoLabel2" anchor="0"/>
    <RVLabel name="m_infoLabel3" anchor="0"/><RVLabel name="m_infoLabel4" anchor="0"/>
  </node>
</layout>)");
    WarNoticeInfoWindow* window = WarNoticeInfoWindow::create();
    ASSERT_NE(window, nullptr);
    engine::ScrollView* scroll = window->getNoticeScroll();
    ASSERT_NE(scroll, nullptr);
    // Looks among the scroll container's children, so a label still sitting under m_listNode comes
    // back as null and fails the assertions below.
    const auto paragraph = [scroll](int n) -> RVLabel* {
        return dynamic_cast<RVLabel*>(scroll->getContainer()->getChildByName("m_infoLabel" + std::to_string(n)));
    };
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(paragraph(n), nullptr) << "paragraph " << n << " moves into the scroll area";
    }
    EXPECT_EQ(paragraph(1)->getString(), "First\nof three\nlines");
    EXPECT_GT(paragraph(1)->getContentSize().height, paragraph(2)->getContentSize().height);
    // The fourth at the bottom, each one 30 points above the whole-point top of the one below.
    float y = 30;
    // Runs from the last paragraph to the first because each position depends on the height of the
    // one below it.
    for (int n = 4; n >= 1; --n) {
        RVLabel* label = paragraph(n);
        EXPECT_FLOAT_EQ(label->getPositionX(), 16) << "paragraph " << n;
        EXPECT_FLOAT_EQ(label->getPositionY(), y) << "paragraph " << n;
        // The fraction is cut off before the gap is added: a label at 30 with a scaled height of
        // 50.6 ends at 80.6, which becomes 80, and the next one starts at 110. Leaving out the
        // truncation would let the expected positions drift from the window's.
        y = std::trunc(y + label->getContentSize().height * label->getOriginScaleY()) + 30;
    }
    // After the loop y is the top of the first paragraph plus one more gap of 30, and that is the
    // height of the whole content.
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, y);
    // A content 300 points high would get an offset of 120 - 300 = -180, which pushes it down
    // until its top edge meets the top of the visible part.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, 120 - y) << "the first paragraph is in view";
    EXPECT_GT(paragraph(1)->getPositionY(), paragraph(2)->getPositionY() + paragraph(2)->getContentSize().height);
}

} // namespace
} // namespace testing_popup
