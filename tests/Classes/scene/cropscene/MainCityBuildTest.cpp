// The city's building node against the built content: its layouts, the lift of its sprites into the slot's batch,
// the tear-down, the lock, the timer hook, the tap rules of move mode, the camera nudge, the scaffold, the overlay and
// the hospital's and the boost's effects.
#include "scene/cropscene/MainCityBuild.h"
#include "receive/BaseModifyReceive.h"
#include "scene/cropscene/MainCityBuildLayout.h"
#include "view/popup/alliance/UnionIntroTip.h"

#include "Ext/GUI/RVLabel.h"

#include "Ext/GUI/TextBatch.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "DseBaseModify.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture writes this value to the world's cityStyle before any test creates a node.
constexpr int kStyle = 2;

// Each test starts with a world marked as loaded and three empty parents in the scene: the batch
// takes lifted sprites, the effects layer takes the name node and the overlays layer takes the
// tips bubble. A test can therefore check a tear-down by looking for parents without children.
// Records and queues live in the WorldData singleton, so whatever a test changes there is what the
// nodes read.
class MainCityBuildTest : public testing_widgets::WidgetTest {
protected:
    // The base set-up runs first because the parents are added to its scene. The content path has
    // to be registered before the sheets are loaded, since their files are looked up through it.
    void SetUp() override
    {
        WidgetTest::SetUp();
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        for (const char* sheet : {"22", "23"}) {
            RVReloadRes::do_load_resource(std::string(RVReloadRes::kImperialNamePattern).c_str(), sheet);
        }
        auto* world = WorldData::shared();
        world->cityStyle = kStyle;
        // Tear-down and the hourly output step both do nothing while this flag is false, so the
        // fixture turns it on. Tests of the waiting behaviour turn it off themselves.
        world->isInitFinished = true;
        batch = engine::SpriteBatchNode::create();
        effects = engine::Layer::create();
        overlays = engine::Layer::create();
        // The three pointers have different types, and a braced list in a range loop needs a
        // single one, hence the casts to Node.
        for (engine::Node* node : {static_cast<engine::Node*>(batch.get()), static_cast<engine::Node*>(effects.get()),
                                   static_cast<engine::Node*>(overlays.get())}) {
            scene->addChild(node);
        }
    }

    void TearDown() override
    {
        // The observer is keyed by the fixture's address, and its callback writes to a local
        // variable of the test body. It has to go before anything posts this notification again.
        // The singletons are then emptied so that no building or queue reaches the next test.
        RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "guide_index_change");
        WorldData::clearData();
        FunctionBuildingController::purgeBuildingData();
        WidgetTest::TearDown();
    }

    /// Registers a building as the controller keeps it.
    BuildDataInfoFun& addBuilding(int id, int level, const std::string& picture, int pos)
    {
        // The index operator creates the record on first use and finds it again later. A second
        // call with the same id overwrites the fields set here but keeps others, such as open and
        // paras. The returned reference is the stored record, so a test can change it after a node
        // exists.
        BuildDataInfoFun& record = WorldData::shared()->buildings[id];
        record.itemId = id;
        record.level = level;
        record.picture = picture;
        record.pos = pos;
        record.state = 0;
        // The upper level bounds of the first four appearance stages. A level above 19 falls into
        // the fifth.
        record.appearance = {"4", "9", "14", "19"};
        return record;
    }

    /// A queue of the world state that ends `left` seconds from now after `total` seconds.
    stackInfo& addQueue(int queueId, int type, const std::string& key, int total, int left)
    {
        // The clock is read once, so start and end are exactly `total` seconds apart even if a
        // second passes meanwhile.
        const int now = WorldData::shared()->getWorldTime();
        stackInfo& queue = WorldData::shared()->queues[queueId];
        queue.qid = queueId;
        queue.type = type;
        queue.key = key;
        // With a total of 100 and 40 left, the start lies 60 seconds back and the end 40 seconds
        // ahead. With 0 left the queue has just ended.
        queue.startTime = now + left - total;
        queue.updateTime = now + left;
        return queue;
    }

    // Creates the node, adds it to the scene and places it, which is the step that moves its
    // sprites into the batch. The record must be registered first, because create reads it. zBase
    // is the slot's depth step: the lifted sprites start at zBase times 1000.
    MainCityBuild* placed(int id, int x, int y, int zBase)
    {
        MainCityBuild* node = MainCityBuild::create(id, nullptr);
        scene->addChild(node);
        node->setBuildNamePos(x, y, effects, overlays, nullptr, batch, zBase, nullptr);
        return node;
    }

    // The fixture holds its own references, so tests can still inspect these parents whatever
    // happens to the scene.
    engine::RefPtr<engine::SpriteBatchNode> batch;
    engine::RefPtr<engine::Layer> effects;
    engine::RefPtr<engine::Layer> overlays;
};

// Plain TEST without the fixture: these rules are static functions that need neither world data
// nor content.
TEST(MainCityBuildRules, AppearanceStagesAndSlotGrounds)
{
    // Each entry is the last level of its stage. Level 5 is still stage 1, level 7 is stage 2,
    // level 20 is stage 4 and level 25 is past the last bound, so stage 5.
    const std::vector<std::string> bands{"5", "10", "15", "20"};
    struct Stage {
        std::vector<std::string> appearance;
        int level;
        int stage;
    };
    // The last two cases are the irregular lists. Beyond the end of a list the stage is 5 however
    // short the list is, so {"3"} with level 9 gives 5 and not 2. An empty list gives stage 1 at
    // level 12.
    for (const Stage& c : std::vector<Stage>{
             {bands, 7, 2}, {bands, 25, 5}, {bands, 0, 1}, {bands, 5, 1}, {bands, 20, 4}, {{"3"}, 9, 5}, {{}, 12, 1}}) {
        EXPECT_EQ(city_build::appearanceStage(c.appearance, c.level), c.stage) << c.level;
    }
    struct Ground {
        int slot;
        std::string_view picture;
    };
    // One sample for each kind of ground. Slots 112 and 122 share a picture although slot 117
    // between them has another, so the picture does not follow from the order of the slots.
    for (const Ground& c : std::vector<Ground>{{5, "build_buildingbg.png"},
                                               {112, "resourceBuildGrid4.png"},
                                               {117, "resourceBuildGrid.png"},
                                               {122, "resourceBuildGrid4.png"},
                                               {127, "resourceBuildGrid2.png"},
                                               {132, "resourceBuildGrid1.png"}}) {
        EXPECT_EQ(city_build::groundPictureOfSlot(c.slot), c.picture) << c.slot;
    }
    // The bound belongs to the fuller side: 0.39 still gives "03.png" while 0.4 already gives
    // "02.png". A full store has no number in its suffix.
    EXPECT_EQ(MainCityBuildState::bgSuffixOfFill(0.39), "03.png");
    EXPECT_EQ(MainCityBuildState::bgSuffixOfFill(0.4), "02.png");
    EXPECT_EQ(MainCityBuildState::bgSuffixOfFill(1.0), ".png");
}

// A layout with a missing member can still produce a node, so the test checks the main members
// directly and then searches the collected log for lines about layouts and bindings.
TEST_F(MainCityBuildTest, EveryBuildingLayoutBindsItsMembersAtEveryStage)
{
    const std::vector<std::pair<int, std::string>> types{
        {400000, "gridFunBuildIcon0"},  {402000, "gridFunBuildIcon2"},  {403000, "gridFunBuildIcon3"},
        {404000, "gridFunBuildIcon4"},  {407000, "gridFunBuildIcon7"},  {411000, "gridFunBuildIcon11"},
        {412000, "gridFunBuildIcon12"}, {413000, "gridFunBuildIcon13"}, {414000, "gridFunBuildIcon14"},
        {415000, "gridFunBuildIcon15"}, {417000, "gridFunBuildIcon17"}, {419000, "gridFunBuildIcon19"},
        {423000, "gridFunBuildIcon23"}, {424000, "gridFunBuildIcon24"}, {425000, "gridFunBuildIcon25"},
        {426000, "gridFunBuildIcon26"}, {427000, "gridFunBuildIcon27"}, {428000, "gridFunBuildIcon28"},
        {429000, "gridFunBuildIcon29"}};
    for (const auto& [type, picture] : types) {
        // One level inside each band of the bounds 4, 9, 14 and 19, so the five levels give stages
        // 1 to 5 in turn.
        for (int level : {1, 7, 12, 17, 22}) {
            // A building id is the type times 1000 plus the slot: 400000 in slot 5 becomes
            // 400000005. The same id is registered again for each level, which replaces the level
            // in the one record.
            const int id = type * 1000 + 5;
            addBuilding(id, level, picture, 5);
            MainCityBuild* node = MainCityBuild::create(id, nullptr);
            ASSERT_NE(node, nullptr);
            EXPECT_NE(node->getSpr(), nullptr) << node->layoutName();
            EXPECT_NE(node->getArrSpr(), nullptr) << node->layoutName();
            EXPECT_NE(node->getTouchNode(), nullptr) << node->layoutName();
            EXPECT_GT(node->getWidth(), 0) << node->layoutName();
            EXPECT_GT(node->getHeight(), 0) << node->layoutName();
        }
    }
    // No layout line and no binding line: every file is there and every member of its kind.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find(".xml"), std::string::npos) << line;
        EXPECT_EQ(line.find("function:"), std::string::npos) << line;
    }
}

// Looking up an id that is not registered must not insert it, as the index operator of the map
// would. The node still hands out a record, blank and with level 0, so its callers need no null
// check.
TEST_F(MainCityBuildTest, AnUnknownIdLeavesTheRegistryAloneAndReadsABlankRecord)
{
    // Taken before the create, so that an entry added by the lookup would show as a difference in
    // size.
    const size_t before = WorldData::shared()->buildings.size();
    MainCityBuild* node = MainCityBuild::create(423000007, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(WorldData::shared()->buildings.size(), before);
    ASSERT_NE(node->getBuildInfo(), nullptr);
    EXPECT_EQ(node->getBuildInfo()->level, 0);
    EXPECT_EQ(FunctionBuildingController::getInstance()->getFuncBuildingById(423000007), nullptr);
}

TEST_F(MainCityBuildTest, AResourceBuildingWorksOutItsHourlyOutputFromItsFirstLevelValue)
{
    BuildDataInfoFun& wood = addBuilding(413000001, 3, "gridFunBuildIcon2", 112);
    // The entry under 1 is the one that counts, although the building has level 3. Its text
    // "250.7" is cut to 250, not rounded. The second entry only has to exist, since a single one
    // gives 0, as the next case shows.
    wood.paras = {{1, "250.7"}, {2, "9"}};
    EXPECT_EQ(MainCityBuild::create(413000001, nullptr)->getOutputPerHour(), 250) << "the whole part";

    BuildDataInfoFun& lonely = addBuilding(414000001, 3, "gridFunBuildIcon2", 117);
    lonely.paras = {{1, "300"}};
    EXPECT_EQ(MainCityBuild::create(414000001, nullptr)->getOutputPerHour(), 0) << "one level value is not enough";

    BuildDataInfoFun& hall = addBuilding(402000009, 3, "gridFunBuildIcon2", 5);
    hall.paras = {{1, "300"}, {2, "9"}};
    EXPECT_EQ(MainCityBuild::create(402000009, nullptr)->getOutputPerHour(), 0) << "not a resource building";

    // The node works out 250 while it is created, so the value has to be changed after this line.
    // The timer step then keeps the old 250 while the intake flag is off and reads the new 400
    // once it is on.
    MainCityBuild* later = MainCityBuild::create(413000001, nullptr);
    WorldData::shared()->isInitFinished = false;
    wood.paras[1] = "400";
    later->setBuildTime(0, true);
    EXPECT_EQ(later->getOutputPerHour(), 250) << "nothing before the login intake";
    WorldData::shared()->isInitFinished = true;
    later->setBuildTime(0, true);
    EXPECT_EQ(later->getOutputPerHour(), 400) << "the timer step works it out again";
}

// Covers a full round: placing moves the layout's sprites out of the node into the shared batch
// and the name into the effects layer, and the tear-down must empty both. Sprites left behind
// would stay on screen without their building.
TEST_F(MainCityBuildTest, PlacementLiftsTheSpritesInOrderAndTheTearDownTakesThemBack)
{
    addBuilding(402000005, 6, "gridFunBuildIcon2", 5);
    MainCityBuild* node = placed(402000005, 300, 200, 7);
    // The base mark first, then the layout's sprites in their order.
    const auto& lifted = node->getBatchSprites();
    // Without a minimum count the loop below would also pass on an empty list.
    ASSERT_GE(lifted.size(), 3U);
    for (size_t i = 0; i < lifted.size(); ++i) {
        EXPECT_EQ(lifted[i]->getParent(), batch.get());
        // The slot's base of 7 gives depths 7000, 7001, 7002 and so on. Each slot thus has a range
        // of its own, and the layout's order is kept inside it.
        EXPECT_EQ(lifted[i]->getZOrder(), 7000 + static_cast<int>(i));
    }
    EXPECT_EQ(node->getSpr()->getParent(), batch.get());
    EXPECT_FLOAT_EQ(node->getSpr()->getPositionX(), 320) << "the layout's picture stands 20 points into the node";
    EXPECT_EQ(node->getNameNode()->getParent(), effects.get());

    // Drops the lines from creating and placing, so the search below sees only what the tear-down
    // logs.
    logLines.clear();
    node->deleteBuildHandle();
    EXPECT_TRUE(batch->getChildren().empty());
    EXPECT_TRUE(effects->getChildren().empty());
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("removeChildByTag"), std::string::npos) << "without a preview none is taken away: " << line;
    }
}

// While the login intake is unfinished, deleteBuildHandle leaves the lifted sprites in the batch.
// A caller that needs the slot cleared has to call it again after the flag is set.
TEST_F(MainCityBuildTest, TheTearDownWaitsForTheLoginIntake)
{
    addBuilding(402000005, 6, "gridFunBuildIcon2", 5);
    MainCityBuild* node = placed(402000005, 0, 0, 1);
    WorldData::shared()->isInitFinished = false;
    node->deleteBuildHandle();
    EXPECT_FALSE(batch->getChildren().empty());
}

TEST_F(MainCityBuildTest, AnEmptySlotThatReceivesABuildingLosesItsGround)
{
    // A number this small is a slot, not a building id, so the node starts as an empty plot with a
    // ground and a move-mode mark.
    MainCityBuild* node = MainCityBuild::create(5, nullptr);
    scene->addChild(node);
    node->setBuildTileBatch(100, 50, batch, 3);
    engine::Sprite* ground = node->getGroundSprite();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getParent(), batch.get());
    // Base 3 gives depth 3000 for the ground and 3001 for the mark, which therefore draws directly
    // above it.
    EXPECT_EQ(ground->getZOrder(), 3000);
    EXPECT_EQ(node->getGreenBase()->getZOrder(), 3001);

    // The record has to exist before initMainCityBuild, which turns the same node from a plot into
    // a building. The ground must leave the batch as well as the node, or it would stay under the
    // new building.
    addBuilding(403000005, 1, "gridFunBuildIcon3", 5);
    node->initMainCityBuild(403000005, nullptr);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_EQ(node->getGroundSprite(), nullptr);
}

TEST_F(MainCityBuildTest, TheMoveModeMarkStandsAtItsPlaceAtItsOwnSize)
{
    struct Case {
        int slot;
        // The mark's place relative to the node. Placing the tile at (100, 50) adds that offset,
        // so slot 5 ends at (188, 104).
        engine::Vec2 at;
    };
    // Slots 5, 6, 17 and 18 stand on both sides of the two borders: 6 and 17 use the larger
    // offset, while 5, 18 and the outer tile 101 use the smaller one.
    for (const Case& c :
         {Case{5, {88, 54}}, Case{6, {140, 72}}, Case{17, {140, 72}}, Case{18, {88, 54}}, Case{101, {88, 54}}}) {
        SCOPED_TRACE(c.slot);
        MainCityBuild* node = MainCityBuild::create(c.slot, nullptr);
        scene->addChild(node);
        node->setBuildTileBatch(100, 50, batch, 3);
        engine::Sprite* mark = node->getGreenBase();
        EXPECT_EQ(mark->getPosition(), c.at + engine::Vec2(100, 50));
        EXPECT_EQ(mark->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
        EXPECT_FLOAT_EQ(mark->getScaleX(), 1);
        EXPECT_FLOAT_EQ(mark->getScaleY(), 1);
        // The mark is created and placed hidden, so an ordinary city view does not show it.
        EXPECT_FALSE(mark->isVisible());
    }
}

// The sample plots have their middles under the move-mode mark and reach no farther up or right than the diamond:
// the points just inside each corner of the diamond around the mark are drawn, those just beyond it are clear.
TEST_F(MainCityBuildTest, TheSamplePlotsLieAroundTheMoveModeMark)
{
    struct Case {
        int slot;
        // Half the width and half the height of the diamond, measured from the mark's middle to
        // its corners.
        engine::Vec2 half;
    };
    for (const Case& c : {Case{8, {120, 60}}, Case{101, {88, 44}}}) {
        SCOPED_TRACE(c.slot);
        MainCityBuild* node = MainCityBuild::create(c.slot, nullptr);
        scene->addChild(node);
        engine::Sprite* ground = node->getGroundSprite();
        ASSERT_NE(ground, nullptr);
        engine::Image sheet;
        // Pixels are read from the sheet's own file, found through the texture's key, because the
        // frame alone says where the picture lies but not which of its points are drawn.
        ASSERT_TRUE(
            sheet.initWithFile(engine::FileUtils::getInstance().fullPathForFilename(ground->getTexture()->getKey())));
        // The picture's rectangle within the sheet. Every point tested below has to be shifted by
        // its corner.
        const engine::Rect& frame = ground->getTextureRect();
        // The picture's point, from its lower left corner, is drawn.
        const auto drawn = [&](engine::Vec2 at) {
            const int x = static_cast<int>(frame.getMinX() + at.x);
            const int y = static_cast<int>(frame.getMinY() + frame.size.height - 1 - at.y);
            return at.x >= 0 && at.y >= 0 && at.x < frame.size.width && at.y < frame.size.height &&
                   (sheet.pixelAt(x, y) & 0xFFU) > 0;
        };
        const engine::Vec2 middle = node->getGreenBase()->getPosition();
        // The points lie 8 short of each corner, as the tip of a diamond is too thin to test. For
        // slot 8 that means 112 to the sides and 52 up and down, for slot 101 80 and 36.
        constexpr float kInside = 8;
        EXPECT_TRUE(drawn(middle));
        EXPECT_TRUE(drawn(middle + engine::Vec2(0, c.half.y - kInside))) << "the top corner";
        EXPECT_TRUE(drawn(middle - engine::Vec2(0, c.half.y - kInside))) << "the bottom corner";
        EXPECT_TRUE(drawn(middle + engine::Vec2(c.half.x - kInside, 0))) << "the right corner";
        EXPECT_TRUE(drawn(middle - engine::Vec2(c.half.x - kInside, 0))) << "the left corner";
        EXPECT_LE(ground->getContentSize().width, middle.x + c.half.x) << "no reach beyond the right corner";
        EXPECT_LE(ground->getContentSize().height, middle.y + c.half.y) << "no reach above the top corner";
    }
}

// The open level is compared with the level of the keep, record 400000000, and not with the
// building's own level. The keep itself has level 3 and open 10 here and still gets no lock.
TEST_F(MainCityBuildTest, TheLockShowsBelowTheOpenLevelButNeverOnTheKeep)
{
    addBuilding(400000000, 3, "gridFunBuildIcon0", 0).open = 10;
    addBuilding(403000005, 1, "gridFunBuildIcon3", 5).open = 10;
    EXPECT_EQ(MainCityBuild::create(400000000, nullptr)->getLockSprite(), nullptr);
    MainCityBuild* locked = MainCityBuild::create(403000005, nullptr);
    ASSERT_NE(locked->getLockSprite(), nullptr);
    EXPECT_FALSE(locked->getArrSpr()->isVisible());
    // The keep is at level 3 and the building needs 10, so this call must leave the lock closed.
    locked->doOpenLockHandle();
    EXPECT_FALSE(locked->canOpenLock());
    // Exactly the open level is enough. Raising the keep alone changes nothing on the node:
    // doOpenLockHandle has to run again to notice it, and showOpenLock then removes the sprite and
    // clears the flag.
    WorldData::shared()->buildings[400000000].level = 10;
    locked->doOpenLockHandle();
    EXPECT_TRUE(locked->canOpenLock());
    locked->showOpenLock();
    EXPECT_EQ(locked->getLockSprite(), nullptr);
    EXPECT_FALSE(locked->canOpenLock());
}

TEST_F(MainCityBuildTest, AnEndedUpgradeTakesTheScaffoldDownAndTellsTheTutorialOnce)
{
    int posts = 0;
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this,
        [&posts](engine::Ref* object) {
            // Other senders may post the same notification with another object or text. Those add
            // 0, so the count holds only the message for this building type, which is built from
            // 403000 without the slot.
            auto* text = dynamic_cast<engine::String*>(object);
            posts += text != nullptr && text->getString() == "BU_403000_cd" ? 1 : 0;
        },
        "guide_index_change");
    BuildDataInfoFun& record = addBuilding(403000005, 4, "gridFunBuildIcon3", 5);
    MainCityBuild* node = placed(403000005, 0, 0, 1);
    // The record's state has to be set before the timer call, because the node reads it there.
    // State 4 with 30 seconds left brings up the scaffold.
    record.state = 4;
    node->setBuildTime(30, false);
    EXPECT_TRUE(node->isUpgradeShown());
    ASSERT_NE(node->getScaffold(), nullptr);
    record.state = 0;
    node->setBuildTime(0, false);
    // The second call with nothing left must be silent. Without that, each further timer step
    // would advance the tutorial again.
    node->setBuildTime(0, false);
    EXPECT_FALSE(node->isUpgradeShown());
    EXPECT_EQ(node->getScaffold(), nullptr);
    EXPECT_TRUE(node->getSpr()->isVisible());
    EXPECT_EQ(posts, 1);
}

TEST_F(MainCityBuildTest, MovablePositionsFollowTheSlotRules)
{
    struct Case {
        int pos;
        int state;
        // The slot itself when the building may be moved, otherwise -1.
        int movable;
    };
    // Slots 18, 19 and 20 refuse and 21 allows, which marks both ends of the fixed range. The last
    // case repeats slot 8 with state 4: a building with work in progress stays where it is.
    for (const Case& c : std::vector<Case>{
             {8, 0, 8}, {105, 0, 105}, {5, 0, -1}, {18, 0, -1}, {19, 0, -1}, {20, 0, -1}, {21, 0, 21}, {8, 4, -1}}) {
        addBuilding(403000000 + c.pos, 1, "gridFunBuildIcon3", c.pos).state = c.state;
        EXPECT_EQ(MainCityBuild::create(403000000 + c.pos, nullptr)->getCurBuildPos(), c.movable) << c.pos;
    }
    // Empty slots: inner 6 to 18 and the outer tiles are targets.
    EXPECT_EQ(MainCityBuild::create(18, nullptr)->getCurBuildPos(), 18);
    // Slot 18 gives different answers by content: a building standing there cannot leave, yet the
    // empty slot is a valid target. Slot 4 is refused even when empty.
    EXPECT_EQ(MainCityBuild::create(4, nullptr)->getCurBuildPos(), -1);
    EXPECT_EQ(MainCityBuild::create(110, nullptr)->getCurBuildPos(), 110);
}

TEST_F(MainCityBuildTest, TheCameraNudgeKeepsABuildingInsideTheMargins)
{
    MainCityBuild* node = MainCityBuild::create(5, nullptr);
    const auto size = engine::Director::getInstance().getWinSize();
    // The result is the distance still missing to the margin: 328 less the 100 passed in gives
    // 228. In the same way 414 less 100 gives 314 for the height below. A building already inside
    // gives zero on both axes.
    EXPECT_EQ(node->IsMoveNeed(100, size.height / 2, 1.0F), engine::Vec2(228, 0));
    EXPECT_EQ(node->IsMoveNeed(size.width / 2, size.height / 2, 1.0F), engine::Vec2(0, 0));
    EXPECT_EQ(node->IsMoveNeed(size.width / 2, 100, 1.0F), engine::Vec2(0, 314));
    // IsMoveNeed1 works to a different height: 600 and 664 add up to 1264, against 414 for
    // IsMoveNeed.
    EXPECT_EQ(node->IsMoveNeed1(size.width / 2, 600, 1.0F), engine::Vec2(0, 664));
}

TEST_F(MainCityBuildTest, TheScaffoldPicksItsLayoutAndPlaysTheFadeInOnce)
{
    auto* controller = FunctionBuildingController::getInstance();
    // The flag is used up by the next scaffold created, so it must be set just before the create
    // that should play the fade-in.
    controller->playBuildFadeIn = true;
    MainCityBuildLayout* first = MainCityBuildLayout::create(0);
    EXPECT_FALSE(controller->playBuildFadeIn);
    EXPECT_EQ(MainCityBuildLayout::layoutOfType(1), "TownBuildLarge");
    // Only type 1 is large. Unknown and negative types fall back to the small layout instead of
    // failing.
    for (int type : {0, 2, -1}) {
        EXPECT_EQ(MainCityBuildLayout::layoutOfType(type), "TownBuildSmall");
    }
    EXPECT_EQ(first->getFamuNodes().size(), 1U);
    EXPECT_EQ(first->getDatieNodes().size(), 1U);

    // Only pictures of the batch's texture leave the scaffold; the rest keep their places.
    engine::RefPtr<engine::SpriteBatchNode> own(
        engine::SpriteBatchNode::create(RVReloadRes::create_sprite("scaffold_small.png")->getTexture()));
    // Base 4 gives 4200, not 4000, so the scaffold lies above the building's own sprites, which
    // start at 4000 for the same base.
    first->setNamePos(100, 50, effects, own, 4);
    ASSERT_FALSE(first->getBatchSprites().empty());
    EXPECT_EQ(first->getBatchSprites().front()->getZOrder(), 4200);
    first->doBuildDelete();
    EXPECT_TRUE(own->getChildren().empty());
    // A scaffold that never got a batch can still be torn down. Its list of lifted sprites is
    // empty, so there is nothing to take back.
    MainCityBuildLayout* unplaced = MainCityBuildLayout::create(1);
    unplaced->doBuildDelete();
    EXPECT_TRUE(unplaced->getBatchSprites().empty());
}

TEST_F(MainCityBuildTest, TheOverlayChoosesItsKindAndRefusesAnIdleBuildingWithNothingToShow)
{
    addBuilding(415000100, 5, "gridFunBuildIcon15", 100);
    MainCityBuildState* farm = MainCityBuildState::create(415000100, {200, 160}, {0, 0});
    ASSERT_NE(farm, nullptr);
    // A resource building has its collect overlay without any queue, whereas the idle barracks
    // below get none and create returns null. Callers have to check for that.
    EXPECT_TRUE(farm->isCollect());
    EXPECT_TRUE(farm->getGetNode()->isVisible());
    EXPECT_FALSE(farm->getUpNode()->isVisible());

    addBuilding(423000004, 5, "gridFunBuildIcon23", 4);
    EXPECT_EQ(MainCityBuildState::create(423000004, {240, 200}, {0, 0}), nullptr);

    // A training queue of the barracks: its count-down, and at its end the result button.
    stackInfo& queue = addQueue(2001, 1, "10700001", 100, 40);
    MainCityBuildState* barracks = MainCityBuildState::create(423000004, {240, 200}, {0, 0});
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->getQueueType(), 1);
    EXPECT_EQ(barracks->getQueueId(), 2001);
    // Three fifths done.
    EXPECT_NEAR(barracks->getBar()->getPreferredSize().width, 230.0F * 0.6F, 1.0F);
    EXPECT_FALSE(barracks->getRecNode()->isVisible());
    // Only the queue is changed, not the overlay. The next tick has to read the new end from the
    // world data and swap the count-down for the result button.
    queue.updateTime = WorldData::shared()->getWorldTime();
    barracks->tick(1);
    EXPECT_TRUE(barracks->getRecNode()->isVisible());
    EXPECT_FALSE(barracks->getUpNode()->isVisible());
    EXPECT_TRUE(barracks->isOkClick());
}

TEST_F(MainCityBuildTest, TheOwnTimerOffersTheFreeFinishWithinTheFreeTime)
{
    // The margin keeps a second that passes during the test from moving the first check into the
    // free time. The queue starts with 305 seconds left, so no offer, and drops to 300, which
    // already counts as free.
    constexpr int kFree = 300;
    // Just outside the free time, then just inside it.
    constexpr int kMargin = 5;
    WorldData::shared()->setFreeSpeedTime(kFree);
    BuildDataInfoFun& record = addBuilding(403000002, 5, "gridFunBuildIcon3", 2);
    record.state = 4;
    record.time = 1000;
    record.updateTime = WorldData::shared()->getWorldTime() + kFree + kMargin;
    // The queue's key is the building's id as text, which ties this timer to the building. The
    // record's own end time is not moved later, so the offer follows the queue.
    stackInfo& queue = addQueue(21001, 0, "403000002", 1000, kFree + kMargin);
    MainCityBuildState* overlay = MainCityBuildState::create(403000002, {240, 200}, {0, 0});
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getQueueType(), 0);
    EXPECT_FALSE(overlay->getFreeNode()->isVisible());
    queue.updateTime -= kMargin;
    overlay->tick(1);
    EXPECT_TRUE(overlay->getFreeNode()->isVisible());
    // The tutorial finds the overlay's parts by name: an upgrade timer answers to "cd" and has
    // nothing under "troop".
    EXPECT_NE(overlay->getGuideNode("cd"), nullptr);
    EXPECT_EQ(overlay->getGuideNode("troop"), nullptr);
}

// isStateShown and the overlay itself are separate: an ended queue clears the first, but the
// overlay stays while there are soldiers to collect.
TEST_F(MainCityBuildTest, ATrainingBuildingKeepsItsOverlayForSoldiersToCollect)
{
    addBuilding(424000005, 5, "gridFunBuildIcon24", 5);
    MainCityBuild* stables = placed(424000005, 0, 0, 2);
    stackInfo& queue = addQueue(2002, 2, "10700002", 100, 50);
    stables->judgeShowState();
    EXPECT_TRUE(stables->isStateShown());
    ASSERT_NE(stables->getBuildState(), nullptr);
    // The queue ends with soldiers waiting: the overlay stays and shows its collect state.
    queue.updateTime = WorldData::shared()->getWorldTime();
    stables->judgeShowState();
    EXPECT_FALSE(stables->isStateShown());
    ASSERT_NE(stables->getBuildState(), nullptr);
    EXPECT_TRUE(stables->getBuildState()->getRecNode()->isVisible());
    // Collected, then a new queue that leaves nothing to collect: the overlay goes at its end.
    stables->removeMainCityBuildState();
    // This also ends the life of the `queue` reference, so it must not be used from here on.
    WorldData::shared()->queues.erase(2002);
    addQueue(2003, 2, "10700002", 100, 50);
    stables->judgeShowState();
    EXPECT_TRUE(stables->isStateShown());
    ASSERT_NE(stables->getBuildState(), nullptr);
    WorldData::shared()->queues.erase(2003);
    // With the queue gone altogether there is no result to fetch, and judgeShowState removes the
    // overlay itself.
    stables->judgeShowState();
    EXPECT_FALSE(stables->isStateShown());
    EXPECT_EQ(stables->getBuildState(), nullptr);
}

TEST_F(MainCityBuildTest, CollectingSoldiersShowsTheirPowerAtOnceAndARefusalTakesItBack)
{
    auto& player = WorldData::shared()->playerInfo;
    player.totalPower = 1000;
    player.armyPower = 400;
    // The queue's key "10700001" belongs to the kind "107000", the same text without its last two
    // digits.
    troopsInfo& kind = WorldData::shared()->soldierKinds["107000"];
    kind.trainCount = 12;
    kind.power = 2.5F;
    addBuilding(423000004, 5, "gridFunBuildIcon23", 4);
    addQueue(2001, 1, "10700001", 100, 0);
    MainCityBuildState* barracks = MainCityBuildState::create(423000004, {240, 200}, {0, 0});
    ASSERT_NE(barracks, nullptr);
    // The gain is 12 soldiers at 2.5 each, 30 in all: the army goes from 400 to 430 and the total
    // from 1000 to 1030 before any reply. The old total is kept in previousPower.
    barracks->onClickRecBtn(nullptr, engine::ControlEvent{});
    EXPECT_DOUBLE_EQ(player.previousPower, 1000);
    EXPECT_DOUBLE_EQ(player.armyPower, 430);
    EXPECT_DOUBLE_EQ(player.totalPower, 1030);

    DseBaseModify refused;
    // A return code other than 0 is a refusal, and the handler has to take the same 30 off both
    // figures again.
    refused.set_ret(1);
    BaseModifyReceive::buildCollectSoldier(refused, 0);
    EXPECT_DOUBLE_EQ(player.armyPower, 400);
    EXPECT_DOUBLE_EQ(player.totalPower, 1000);
}

TEST_F(MainCityBuildTest, TheRevealHidesThePictureUntilItsAnimationEnds)
{
    addBuilding(411000003, 1, "gridFunBuildIcon11", 3);
    MainCityBuild* hospital = placed(411000003, 0, 0, 1);
    hospital->doPlayBuildUp();
    ASSERT_NE(hospital->getBuildUp(), nullptr);
    EXPECT_FALSE(hospital->getSpr()->isVisible());
    MainCityBuildUp* first = hospital->getBuildUp();
    // A second start while the reveal is running must keep the first animation. A replacement
    // would leave two of them on one building.
    hospital->doPlayBuildUp();
    EXPECT_EQ(hospital->getBuildUp(), first);
    // Called directly instead of waiting for the animation. It drops the reveal and shows the
    // picture again, and without it the building would stay hidden.
    hospital->onPlayBuildUpFinish();
    EXPECT_EQ(hospital->getBuildUp(), nullptr);
    EXPECT_TRUE(hospital->getSpr()->isVisible());
}

TEST_F(MainCityBuildTest, TheHospitalAtWorkAndABoostedBuildingDrawTheirOwnEffects)
{
    ParticleManager::initParticle(true);
    // The systems of a batch list, as their particle count and picture; a missing file would give the default's.
    using Drawn = std::vector<std::pair<int, engine::Rect>>;
    // Collects what is really on screen: children of a batch that are not particle systems are
    // skipped.
    const auto drawn = [](const std::vector<SafeObject<engine::ParticleBatchNode>>& batches) {
        Drawn found;
        for (const auto& batch : batches) {
            for (engine::Node* child : batch->getChildren()) {
                if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
                    found.emplace_back(system->getTotalParticles(), system->getTextureRect());
                }
            }
        }
        return found;
    };
    // Builds the expected list from the description files, so the test follows the content when an
    // effect is tuned. It uses EXPECT with a continue because gtest's ASSERT cannot be used in a
    // function that returns a value.
    const auto described = [](std::initializer_list<const char*> names) {
        Drawn wanted;
        for (const char* name : names) {
            const std::string file =
                engine::FileUtils::getInstance().fullPathForFilename(fmt::format("particle/{}.plist", name));
            engine::RefPtr<engine::Dictionary> description(
                engine::FileUtils::getInstance().isFileExist(file) ? engine::plist::readDictionaryFile(file) : nullptr);
            EXPECT_TRUE(description) << name << " is not in the content";
            if (!description) {
                continue;
            }
            const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(
                description->valueForKey("textureFileName").getString());
            EXPECT_NE(frame, nullptr) << name << "'s picture is not in the particle sheets";
            if (frame) {
                wanted.emplace_back(description->valueForKey("maxParticles").intValue(), frame->getRect());
            }
        }
        return wanted;
    };
    const auto sameSystems = [](const Drawn& a, const Drawn& b) {
        // The order in which systems are added does not matter, but repeats do. The sizes are
        // compared first because this form of is_permutation reads as many elements from the
        // second list as the first one has.
        return a.size() == b.size() && std::is_permutation(a.begin(), a.end(), b.begin());
    };

    addBuilding(411000003, 1, "gridFunBuildIcon11", 3);
    MainCityBuild* hospital = placed(411000003, 0, 0, 1);
    hospital->showParticleByType(4);
    EXPECT_TRUE(sameSystems(drawn(hospital->getParticleBatches()),
                            described({"HospitalWork_1", "HospitalWork_2", "HospitalWork_3"})));

    BuildDataInfoFun& farm = addBuilding(415000100, 3, "gridFunBuildIcon15", 100);
    // An end one hour ahead makes the boost count as running when judgeIncreasedStatus looks at
    // it.
    farm.effectTime = WorldData::shared()->getWorldTime() + 3600;
    MainCityBuild* boosted = placed(415000100, 0, 0, 2);
    boosted->judgeIncreasedStatus();
    EXPECT_TRUE(sameSystems(drawn(boosted->getBoostBatches()), described({"Gain_1", "Gain_2"})));
}

} // namespace

TEST_F(MainCityBuildTest, TheTipsBubbleSpeaksForThePrayerAndShowsTheLevyIcon)
{
    struct Case {
        int id;
        const char* picture;
        int rise; // above the node's top
        bool text;
    };
    // The rise is counted from the node's top: -30 puts the first bubble inside the building's
    // area, 40 puts the second one above it. The first case expects a text bubble, the second an
    // icon.
    for (const Case& c :
         {Case{428000004, "gridFunBuildIcon28", -30, true}, Case{430000005, "gridFunBuildIcon28", 40, false}}) {
        SCOPED_TRACE(c.id);
        addBuilding(c.id, 3, c.picture, c.id % 1000);
        MainCityBuild* node = placed(c.id, 100, 50, 3);
        node->addBuildTips();
        engine::Node* tips = node->getTipsNode();
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->getParent(), overlays.get());
        EXPECT_FLOAT_EQ(tips->getPositionX(), static_cast<float>(100 + node->getWidth() / 2));
        EXPECT_FLOAT_EQ(tips->getPositionY(), static_cast<float>(50 + node->getHeight() + c.rise));
        ASSERT_EQ(tips->getChildren().size(), 1U);
        auto* bubble = dynamic_cast<UnionIntroTip*>(tips->getChildren().front());
        ASSERT_NE(bubble, nullptr);
        if (c.text) {
            ASSERT_NE(bubble->getLabel(), nullptr);
            EXPECT_EQ(bubble->getLabel()->getString(), "Free!");
        } else {
            ASSERT_NE(bubble->getBubble(), nullptr);
            EXPECT_NE(bubble->getBubble()->getChildByTag(UnionIntroTip::kIconTag), nullptr);
        }
        // Adding twice must keep the first node, since the tips may be requested repeatedly while
        // they are showing.
        node->addBuildTips();
        EXPECT_EQ(node->getTipsNode(), tips) << "a second bubble";
        node->removeBuildTips();
        EXPECT_EQ(node->getTipsNode(), nullptr);
        EXPECT_TRUE(overlays->getChildren().empty());
        // Empties the shared parents, so that the next case does not find this building's sprites
        // in them.
        node->deleteBuildHandle();
    }
}
