// The trebuchet beside a besieged wall as a batched map item: drawn with the item batch from the pictures of its
// sheet, idling or swinging towards the wall, and taken away by its tag.
#include "BareWorldFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kTile = 640 + 700 * 1501;

class GlobalPlatSceneItems : public testing_world::BareWorldTest {
protected:
    void SetUp() override
    {
        BareWorldTest::SetUp();
        // The pictures are the game's own, so that the sheet they are drawn from is the one the game ships.
        engine::FileUtils::getInstance().setSearchPaths({std::string(RV_TEST_BUILD_DIR) + "/content", root.string()});
        openScene();
        plat->makeMapItemLayers(map.get());
    }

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
    const Case cases[] = {
        {"an idling trebuchet", 31, 0, true, true},
        {"a swing from below the wall", 32, 1, true, false},
        {"a swing from the left of the wall", 32, 4, true, false},
        {"no side: it stands still", 32, 0, false, false},
    };
    ASSERT_NE(plat->getItemBatch()->getTexture(), nullptr) << "the item sheet is loaded";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->tileRecords[kTile].trebuchet.trebuchetDirection = c.direction;
        plat->doAddBatchItem(c.type, kTile);
        plat->doAddBatchItem(c.type, kTile);
        engine::Sprite* trebuchet = itemOf(c.type);
        ASSERT_NE(trebuchet, nullptr);
        EXPECT_EQ(plat->getItemBatch()->getChildrenCount(), 1U) << "asked twice, made once";
        EXPECT_TRUE(trebuchet->isFrameDisplayed(frame("dj_1.png")));
        EXPECT_EQ(trebuchet->getTexture(), plat->getItemBatch()->getTexture()) << "its picture is on the batch's sheet";
        const engine::Vec2 p = GlobalPlatScene::mapPointOfIndex(kTile);
        EXPECT_EQ(trebuchet->getPosition(), engine::Vec2(p.x - 151, p.y + 72 - 26));
        EXPECT_EQ(trebuchet->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(trebuchet->numberOfRunningActions(), c.animates ? 1U : 0U);

        for (int i = 0; i < 50; ++i) {
            tick(0.1F);
            EXPECT_EQ(trebuchet->getTexture(), plat->getItemBatch()->getTexture()) << "every frame is on the sheet";
        }
        if (c.endless) {
            EXPECT_EQ(trebuchet->numberOfRunningActions(), 1U) << "the idling goes on";
        }

        plat->doDelBatchItem(c.type, kTile);
        EXPECT_EQ(itemOf(c.type), nullptr);
        EXPECT_EQ(plat->getItemBatch()->getChildrenCount(), 0U);
    }
}

} // namespace
