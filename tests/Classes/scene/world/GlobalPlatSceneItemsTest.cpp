// What the world map draws on and around its tiles, with the game's own pictures and effects: the trebuchet beside a
// besieged wall, drawn with the item batch from its sheet, idling or swinging and taken away by its tag; the
// protection shields at their size; the dust of a siege stone around its hit; a monster's life text turned with its
// picture; and the fire of a fight, which goes out with the fight's troops.
#include "BareWorldFixture.h"

#include "Ext/GUI/TextBatch.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/world/WorldTypes.h"
#include "model/MarchInfo.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Map items are requested from a bare world scene by type number and tile index, and the resulting
// nodes are then inspected. The fixture opens the scene, lets it build its item layers in the map
// and its effect layers in a node of their own, and offers lookups for both. Sprites are found in
// the item batch by a tag made from type and tile, while particles are found in the effect batches
// by position. Tests fill the world manager's tile or march records first, because the scene reads
// its choices from them, and afterwards check that removal leaves nothing behind.
constexpr uint32_t kColumns = 1501;
// Column 640 of row 700, index 1051340. Its remainder by 3 matters to the monster test, where it
// decides which way the picture faces.
constexpr uint32_t kTile = 640 + 700 * kColumns;

// Nearly all lookups here are fixed to kTile, and the base class supplies `world`, `plat` and
// `map`. The scene's layers are built in SetUp, so a test can ask for items at once.
class GlobalPlatSceneItems : public testing_world::BareWorldTest {
protected:
    void SetUp() override
    {
        BareWorldTest::SetUp();
        // The pictures are the game's own, so that the sheet they are drawn from is the one the game ships.
        engine::FileUtils::getInstance().setSearchPaths({std::string(RV_TEST_BUILD_DIR) + "/content", root.string()});
        // `plat` and `map` are null until the scene is opened, so the layers can only be made
        // after this.
        openScene();
        plat->makeMapItemLayers(map.get());
        effects = engine::Node::create();
        map->addChild(effects.get());
        plat->makeEffectLayers(effects.get());
    }

    void TearDown() override
    {
        RVConfigAnalyzer::clean();
        // The reference is dropped before the base class takes the scene down, so the fixture does
        // not keep the effect layers alive.
        effects = nullptr;
        BareWorldTest::TearDown();
    }

    /// The item particles standing at a map point.
    std::vector<engine::ParticleSystem*> particlesAt(const engine::Vec2& at) const
    {
        std::vector<engine::ParticleSystem*> found;
        // Particles sit two levels down: the children of `effects` are the batches, and the
        // particles are the children of those. Positions are compared exactly, so a caller has to
        // pass the very point that was requested.
        for (engine::Node* batch : effects->getChildren()) {
            for (engine::Node* child : batch->getChildren()) {
                auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
                if (particle && particle->getPosition() == at) {
                    found.push_back(particle);
                }
            }
        }
        return found;
    }

    /// Every item particle, wherever it stands.
    std::vector<engine::ParticleSystem*> allParticles() const
    {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* batch : effects->getChildren()) {
            for (engine::Node* child : batch->getChildren()) {
                if (auto* particle = dynamic_cast<engine::ParticleSystem*>(child)) {
                    found.push_back(particle);
                }
            }
        }
        return found;
    }

    // The text is copied because rapidxml writes into its buffer and expects a zero at the end.
    // The nodes refer to that buffer, so it must outlive the call that reads them.
    static void loadTable(const std::string& xml)
    {
        std::vector<char> chars(xml.begin(), xml.end());
        chars.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(chars.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    // Parent of the effect batches, apart from the item batch, so the particle lookups meet no
    // sprites.
    engine::RefPtr<engine::Node> effects;

    // The item batch keeps a sprite under a tag computed from its type and tile. The result is
    // null when no such child exists, which is how the tests see that an item was removed.
    engine::Sprite* itemOf(int type) const
    {
        return dynamic_cast<engine::Sprite*>(plat->getItemBatch()->getChildByTag(
            static_cast<int>(GlobalPlatScene::getBatchTagByTypeAndIndex(type, kTile))));
    }

    static engine::SpriteFrame* frame(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance().findSpriteFrame(name);
    }
};

TEST_F(GlobalPlatSceneItems, TheTrebuchetIsDrawnWithTheItemBatchAndAnimatesByItsSide)
{
    struct Case {
        const char* what;
        int type;
        int direction;
        bool animates;
        bool endless;
    };
    // Type 31 idles without a direction. Type 32 swings only when the tile's record names a side,
    // here 1 or 4; with direction 0 the sprite is made but runs no action.
    const Case cases[] = {
        {"an idling trebuchet", 31, 0, true, true},
        {"a swing from below the wall", 32, 1, true, false},
        {"a swing from the left of the wall", 32, 4, true, false},
        {"no side: it stands still", 32, 0, false, false},
    };
    ASSERT_NE(plat->getItemBatch()->getTexture(), nullptr) << "the item sheet is loaded";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction is read from the tile's record and not passed along, so it must be stored
        // before the item is added.
        world->tileRecords[kTile].trebuchet.trebuchetDirection = c.direction;
        plat->doAddBatchItem(c.type, kTile);
        // The second request must find the first sprite by its tag and add nothing.
        plat->doAddBatchItem(c.type, kTile);
        engine::Sprite* trebuchet = itemOf(c.type);
        ASSERT_NE(trebuchet, nullptr);
        EXPECT_EQ(plat->getItemBatch()->getChildrenCount(), 1U) << "asked twice, made once";
        EXPECT_TRUE(trebuchet->isFrameDisplayed(frame("dj_1.png")));
        EXPECT_EQ(trebuchet->getTexture(), plat->getItemBatch()->getTexture()) << "its picture is on the batch's sheet";
        const engine::Vec2 p = GlobalPlatScene::mapPointOfIndex(kTile);
        // The offset from the tile's map point is 151 to the left and 72 - 26 = 46 up, applied to
        // the lower left corner because the anchor is (0, 0).
        EXPECT_EQ(trebuchet->getPosition(), engine::Vec2(p.x - 151, p.y + 72 - 26));
        EXPECT_EQ(trebuchet->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(trebuchet->numberOfRunningActions(), c.animates ? 1U : 0U);

        // Fifty steps of 0.1 make five seconds, so the texture is checked while the pictures
        // change and not just on the first one.
        for (int i = 0; i < 50; ++i) {
            tick(0.1F);
            EXPECT_EQ(trebuchet->getTexture(), plat->getItemBatch()->getTexture()) << "every frame is on the sheet";
        }
        if (c.endless) {
            EXPECT_EQ(trebuchet->numberOfRunningActions(), 1U) << "the idling goes on";
        }

        // Removal uses the same type and tile as the request. It also empties the batch, which the
        // count of one in the next case depends on.
        plat->doDelBatchItem(c.type, kTile);
        EXPECT_EQ(itemOf(c.type), nullptr);
        EXPECT_EQ(plat->getItemBatch()->getChildrenCount(), 0U);
    }
}

TEST_F(GlobalPlatSceneItems, AShieldIsThreeTimesItsPictureAndTwiceOnTheThrone)
{
    struct Case {
        const char* what;
        int type;
        int32_t tileType;
        engine::Vec2 offset;
        float scale;
    };
    // Type 2 serves both the city and the throne, so the tile's type in the record makes the
    // difference: the throne's shield is 40 higher and has scale 2 instead of 3. Type 48 sits 70
    // lower than the city's.
    const Case cases[] = {
        {"a city's protection", 2, WORLD_CITY_BIG, {-120, 0}, 3},
        {"the throne's", 2, WORLD_CITY_THRONE, {-120, 40}, 2},
        {"a small fortress's", 48, WORLD_CITY_SMALL_NPC, {-120, -70}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->tileRecords[kTile].type = c.tileType;
        plat->doAddBatchItem(c.type, kTile);
        engine::Sprite* shield = itemOf(c.type);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->getPosition(), GlobalPlatScene::mapPointOfIndex(kTile) + c.offset);
        EXPECT_EQ(shield->getAnchorPoint(), engine::Vec2(0, 0));
        // The animation that the shield plays starts from scale 1; the shield's own size holds after it.
        EXPECT_FLOAT_EQ(shield->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(shield->getScaleY(), c.scale);
        EXPECT_EQ(shield->numberOfRunningActions(), 1U) << "it pulses";
        EXPECT_TRUE(shield->isFrameDisplayed(frame("Cover_02.png"))) << "from its second picture";
        // Half a second into the pulse the scale is read again, since an action that sets its own
        // scale would show only once time has passed.
        tick(0.5F);
        EXPECT_FLOAT_EQ(shield->getScaleX(), c.scale) << "the pulse keeps the size";
        // The next case may use the same type on the same tile, and a shield left behind would be
        // found under its tag.
        plat->doDelBatchItem(c.type, kTile);
        EXPECT_EQ(itemOf(c.type), nullptr);
    }
}

TEST_F(GlobalPlatSceneItems, ASiegeHitsDustLandsAroundItFarthestAbove)
{
    // The tests here that count particles make this call before they request the first one.
    ParticleManager::initParticle(true);
    const engine::Vec2 p = GlobalPlatScene::mapPointOfIndex(kTile);
    // Start values far outside the map, so the first cloud replaces both corners and the box
    // afterwards covers every cloud seen.
    engine::Vec2 low{1e9F, 1e9F};
    engine::Vec2 high{-1e9F, -1e9F};
    // Forty hits of six clouds give 240 samples, enough to show how far the scatter reaches.
    constexpr int kHits = 40;
    for (int hit = 0; hit < kHits; ++hit) {
        // Each hit replaces the last one's dust, as the siege does.
        plat->doDelBatchItem(18, kTile);
        plat->doAddBatchItem(18, kTile);
        const std::vector<engine::ParticleSystem*> dust = allParticles();
        // If the earlier clouds stayed, the second hit would already count twelve.
        ASSERT_EQ(dust.size(), 6U) << "six clouds a hit, the last hit's gone";
        for (const engine::ParticleSystem* cloud : dust) {
            const engine::Vec2 off = cloud->getPosition() - p;
            low = {std::min(low.x, off.x), std::min(low.y, off.y)};
            high = {std::max(high.x, off.x), std::max(high.y, off.y)};
        }
    }
    // The first four limits say that no cloud leaves the box from -59 to 60 across and from -19 to
    // 60 up. The last three demand that the dust really spreads, so clouds that all sit on the hit
    // would fail.
    EXPECT_GE(low.x, -59);
    EXPECT_LE(high.x, 60);
    EXPECT_GE(low.y, -19) << "little dust falls below the hit";
    EXPECT_LE(high.y, 60);
    EXPECT_GT(high.y, 45) << "the dust rises up to 60 above the hit";
    EXPECT_LT(low.x, -40);
    EXPECT_GT(high.x, 40);
}

TEST_F(GlobalPlatSceneItems, AMonstersLifeTextTurnsWithItsPicture)
{
    loadTable(R"(<Group name="rebel"><r id="710001" picture="monster_kexue1" resourceType="1" level="3"/></Group>)");
    // Loads the pictures of the monster named in the table row; the matching call with false
    // further down lets them go.
    RVReloadRes::do_resource_by_Monster_name("kexue1", true);
    // The monster's idle picture faces by its index: right at 3k and 3k + 2, left at 3k + 1.
    for (const auto& [index, mirrored] : {std::pair{kTile, false}, std::pair{kTile + 2, true}}) {
        SCOPED_TRACE(index);
        // The reference points into the world's own records. They are filled in before
        // addCityNode, which draws from them.
        WorldCityInfo& tile = world->tileRecords[index];
        tile.setCityIndex(index);
        tile.type = WORLD_CITY_MONSTER;
        tile.monster.kind = "710001";
        tile.monster.lifeCount = 3;
        tile.monster.maxLifeCount = 5;
        plat->addCityNode(index);
    }
    std::map<float, bool> lifeFlips;
    for (engine::Node* node : map->getChildren()) {
        auto* texts = dynamic_cast<TextBatchNode*>(node);
        // The map has other children too, so the batch is recognised by its font and the life text
        // by its content, "3/5" from 3 lives of 5.
        if (!texts || texts->getFontFile() != "Font/RV_B_Regular.fnt") {
            continue;
        }
        for (engine::Node* child : texts->getChildren()) {
            auto* text = dynamic_cast<TextBatch*>(child);
            if (text && text->getString() == "3/5") {
                // Keyed by horizontal position, which tells the two monsters apart: they stand two
                // columns from each other in one row.
                lifeFlips[text->getPositionX()] = text->isFlipX();
            }
        }
    }
    // The life text stands 5 to the right of its tile's map point, and the same sum is used as the
    // key for the lookup.
    const float right = GlobalPlatScene::mapPointOfIndex(kTile).x + 5;
    const float left = GlobalPlatScene::mapPointOfIndex(kTile + 2).x + 5;
    // Released before the assertions, because a failing ASSERT would leave the test and skip it.
    RVReloadRes::do_resource_by_Monster_name("kexue1", false);
    ASSERT_EQ(lifeFlips.size(), 2U) << "each monster shows its lives";
    EXPECT_FALSE(lifeFlips[right]);
    EXPECT_TRUE(lifeFlips[left]);
}

TEST_F(GlobalPlatSceneItems, AFightsFireGoesOutWithItsTroops)
{
    // The frame's end lets go of what the frame made, the troops among it.
    engine::AutoreleasePool pool;
    ParticleManager::initParticle(true);
    constexpr uint32_t kFought = kTile;
    // The same column eight rows away, index 1051340 - 8 * 1501 = 1039332, so the two ends of the
    // march have separate map points.
    constexpr uint32_t kHome = kTile - 8 * kColumns;
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    // A reference into the world's march map, so later changes to `march` are changes to the
    // stored record. The key equals the uuid, and the fight is ended under that same name.
    MarchInfo& march = world->marches["m-raid"];
    march.uuid = "m-raid";
    march.ownerType = 2;
    march.marchType = 1;
    march.targetType = WORLD_CITY_BIG;
    march.startIndex = static_cast<int32_t>(kHome);
    march.targetIndex = static_cast<int32_t>(kFought);
    // The march is 10 seconds into a journey of 110, so it is under way and has not arrived.
    march.startTime = now - 10;
    march.endTime = now + 100;
    march.marchTime = 110;
    march.paradeTag = world->getParadeTag();
    march.army[1] = MarchArmyInfo{.armId = 0, .total = 3000, .dead = 300};
    // Copied after the army is filled; taken earlier, the leader's part would be empty.
    march.leaderArmy = march.army;
    // On its way out the march is drawn with its troops.
    EXPECT_TRUE(plat->refreshMarchTarget(march, WorldNewManager::getTime(), 0.1F));

    // The server reports the fight won: the march turns back from the fought city on the leg it gives, and the
    // display plays the fight there.
    std::swap(march.startIndex, march.targetIndex);
    march.state = march_state::kReturning;
    march.arrivalState = 0;
    // This second refresh sees the returning state and starts the fight, so it has to follow the
    // changes to the record.
    plat->refreshMarchTarget(march, WorldNewManager::getTime(), 0.1F);
    const engine::Vec2 fire = GlobalPlatScene::mapPointOfIndex(kFought);
    EXPECT_EQ(particlesAt(fire).size(), 4U) << "the fought city burns";
    EXPECT_TRUE(particlesAt(GlobalPlatScene::mapPointOfIndex(kHome)).empty());

    // The fire never ends by itself: it goes when the fight is over and takes its troops away.
    plat->onBattleAniFinish("m-raid");
    // Objects made in this frame are still held by the pool, so it is cleared before the count, as
    // happens at a frame's end.
    pool.clear();
    EXPECT_TRUE(particlesAt(fire).empty()) << "no fire burns on after the fight";
    // The whole effect layer is checked as well, so a fire left at some other point would also be
    // noticed.
    EXPECT_TRUE(allParticles().empty());
}

TEST_F(GlobalPlatSceneItems, AnAttackBurstGoesWithItsTilesItems)
{
    engine::AutoreleasePool pool;
    ParticleManager::initParticle(true);
    const engine::Vec2 at(120, 340);
    // The request has two forms. A bare name with total 2 asks for a run of two effects, while
    // "attack_fire_;3,4" lists its two numbers after the semicolon and has total 0. Two and two
    // make the four particles counted below.
    for (const auto& [names, total] :
         std::vector<std::pair<std::string, int>>{{"attack_fire_", 2}, {"attack_fire_;3,4", 0}}) {
        // Every value in the request is text, the numbers too. The x and y given here have to
        // match `at`, because the lookup compares positions exactly.
        engine::RefPtr<engine::Dictionary> request(engine::Dictionary::create());
        request->setObject(engine::String::create(names), "str");
        request->setObject(engine::String::create(std::to_string(kTile)), "index");
        request->setObject(engine::String::create("120"), "x");
        request->setObject(engine::String::create("340"), "y");
        request->setObject(engine::String::create(std::to_string(total)), "total");
        plat->doAddAttackParticle(request.get());
    }
    EXPECT_EQ(particlesAt(at).size(), 4U) << "both bursts stand at the point asked";

    // The neighbouring tile is cleared first. If removal ignored the index, the burst would
    // already be gone here, and the final check could not tell the difference.
    plat->delCityNode(kTile - 1);
    EXPECT_EQ(particlesAt(at).size(), 4U) << "another tile's items leave the burst alone";
    plat->delCityNode(kTile);
    pool.clear();
    EXPECT_TRUE(particlesAt(at).empty()) << "the burst goes with its tile's map items";
}

} // namespace
