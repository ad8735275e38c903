// The rows of the incoming-enemy details on their built layouts: a text row stays as it is given, a list row puts
// one tile per entry 60 points apart from 10 points right of its label, with or without captions, and only a talent
// tile's press opens the enemy commander's talents for its tree.
#include "../RequestFixture.h"

#include "view/popup/fight/EnemyMessageCell.h"
#include "view/popup/general/GeneralSkillListWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/world/EnemysDataController.h"
#include "model/EnemyDataInfo.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Builds enemy detail rows from a kind and a text, adds them to the scene and reads back the label
// and the tiles among the row's direct children. List texts separate entries with commas and an
// entry's id from its value with a bar. Presses go through the touch dispatcher to the button
// found inside a tile, so a row must be in the scene before it can be pressed. The enemies list is
// shared through a singleton, which is why the fixture empties it on both sides of a test.
std::vector<ItemMessageCell*> tilesOf(engine::Node* row)
{
    std::vector<ItemMessageCell*> tiles;
    for (engine::Node* child : row->getChildren()) {
        if (auto* tile = dynamic_cast<ItemMessageCell*>(child)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// Searches depth first: a child is tested before its own children, and the root itself is not
// tested. Null means that no button lies below the root.
engine::ControlButton* buttonOf(engine::Node* root)
{
    for (engine::Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
            return button;
        }
        if (engine::ControlButton* found = buttonOf(child)) {
            return found;
        }
    }
    return nullptr;
}

class EnemyMessageCellTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        EnemysDataController::getInstance()->enemies.clear();
    }

    void TearDown() override
    {
        EnemysDataController::getInstance()->enemies.clear();
        RequestTest::TearDown();
    }

    /// The row on the screen in the middle of the left half.
    EnemyMessageCell* showRow(int kind, const std::string& text, int enemyIndex = 0)
    {
        EnemyMessageCell* row = EnemyMessageCell::create(kind, text, enemyIndex);
        EXPECT_NE(row, nullptr);
        row->setPosition({10, 400});
        scene->addChild(row);
        return row;
    }

    /// Presses a tile's button through the touch dispatcher.
    void press(ItemMessageCell* tile)
    {
        engine::ControlButton* button = buttonOf(tile);
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
        run(0.2F);
    }
};

TEST_F(EnemyMessageCellTest, ListRowsPutATilePerEntrySixtyPointsApartRightOfTheirLabel)
{
    // The gap belongs to the kind: 10 points for 7 and 8, 30 for 10 and 11. Kind 8 has no values
    // to show, while kind 11 has values but leaves its captions empty.
    const struct {
        int kind;
        const char* text;
        std::vector<std::string> captions;
        float gap;
    } cases[] = {
        {7, "200001|5,200002|12", {"5", "12"}, 10},
        {8, "200001,200002,200003", {"", "", ""}, 10},
        {10, "200001|3", {"3"}, 30},
        {11, "200001|50000,200002|50001", {"", ""}, 30},
    };
    for (const auto& c : cases) {
        EnemyMessageCell* row = showRow(c.kind, c.text);
        const std::vector<ItemMessageCell*> tiles = tilesOf(row);
        ASSERT_EQ(tiles.size(), c.captions.size()) << c.text;
        // Guards the reads of tiles[0] below.
        ASSERT_FALSE(tiles.empty());
        // The first tile stands the gap right of the label's drawn text, cut to a whole point.
        RVLabel* label = row->label();
        // The content width ignores the label's scale, so the drawn width is the product: 80
        // points at a scale of 0.5 take up 40.
        const float textWidth = label->getContentSize().width * label->getOriginScaleX();
        ASSERT_GT(textWidth, 0) << c.text << ": the label's text has a width";
        // With a label at 30, a drawn width of 41.6 and a gap of 10, the sum 81.6 is cut to 81.
        EXPECT_FLOAT_EQ(tiles[0]->getPositionX(), std::trunc(label->getPositionX() + textWidth + c.gap)) << c.text;
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Steps are counted from the first tile, so the third stands 120 points to its right.
            EXPECT_FLOAT_EQ(tiles[i]->getPositionX(), tiles[0]->getPositionX() + 60.0F * static_cast<float>(i))
                << c.text << " " << i;
            EXPECT_FLOAT_EQ(tiles[i]->getPositionY(), 0) << c.text;
            ASSERT_NE(tiles[i]->caption(), nullptr);
            EXPECT_EQ(tiles[i]->caption()->getString(), c.captions[i]) << c.text << " " << i;
        }
        if (c.kind == EnemyMessageCell::kTalentKind) {
            EXPECT_EQ(tiles[0]->treeKey(), "50000") << "a talent tile keeps its tree, not a caption";
            EXPECT_EQ(tiles[1]->treeKey(), "50001");
        }
        // Each row is placed at the same position, so the old one goes before the next is shown.
        row->removeFromParent();
    }
}

TEST_F(EnemyMessageCellTest, ATextRowShowsItsTextUnchangedAndNoTiles)
{
    // The text holds both a comma and a bar, the marks that separate a list row; read as a list it
    // would fall into "Troops: 1" and "200|3".
    for (const int kind : {1, 4, 6, 9}) {
        EnemyMessageCell* row = showRow(kind, "Troops: 1,200|3");
        EXPECT_EQ(row->label()->getString(), "Troops: 1,200|3") << kind;
        EXPECT_FLOAT_EQ(row->label()->getPositionX(), 30) << kind;
        EXPECT_TRUE(tilesOf(row).empty()) << kind;
        row->removeFromParent();
    }
}

TEST_F(EnemyMessageCellTest, OnlyATalentTileOpensTheEnemysTalentsForItsTree)
{
    EnemyDataInfo march;
    march.sourceDict = engine::Dictionary::create();
    // This entry gets index 0, the enemyIndex that both rows below are created with.
    EnemysDataController::getInstance()->enemies.push_back(march);

    EnemyMessageCell* items = showRow(7, "200001|5");
    ASSERT_EQ(tilesOf(items).size(), 1U);
    press(tilesOf(items)[0]);
    // Having no popup here also proves that the window found later came from the talent tile.
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "an item tile does nothing";

    EnemyMessageCell* talents = showRow(EnemyMessageCell::kTalentKind, "200001|50000,200002|50001", 0);
    // The item row is still in the scene at height 400; moving this one to 200 keeps their tiles
    // from lying on top of each other.
    talents->setPositionY(200);
    ASSERT_EQ(tilesOf(talents).size(), 2U);
    // The second tile is pressed, so a window that took the row's first tree would show 50000 and
    // fail.
    press(tilesOf(talents)[1]);
    auto* window = dynamic_cast<GeneralSkillListWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(window, nullptr) << "the talent tile opens the talents";
    EXPECT_EQ(window->getTreeKey(), "50001");
}

} // namespace
} // namespace testing_popup
