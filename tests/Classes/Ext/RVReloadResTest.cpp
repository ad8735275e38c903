#include "Ext/RVReloadRes.h"

#include "ContentFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/WorldData.h"

#include <gtest/gtest.h>

namespace {

using testing_content::ContentTest;

std::string imperial(int n)
{
    return "Zpv_Imperial/Zpv_Imperial_" + std::to_string(n) + ".plist";
}

class Sheets : public ContentTest {};

TEST_F(Sheets, CountsUsersOfASheet)
{
    RVReloadRes::do_resource_by_zpv_common_index(5, true);
    RVReloadRes::do_resource_by_zpv_common_index(5, true);
    RVReloadRes::do_resource_by_zpv_common_index(5, false);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_5.plist"), 1);
    RVReloadRes::do_resource_by_zpv_common_index(5, false);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_5.plist"), 0);
    RVReloadRes::do_release_resource("War/Battle_%d.plist", 77);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_77.plist"), 0);
    // No pattern names no sheet: nothing is counted, not even an empty or a formatted null path.
    RVReloadRes::do_load_resource(nullptr, 1);
    for (const char* path : {"", "1", "(null)"}) {
        EXPECT_EQ(RVReloadRes::getLoadCount(path), 0) << '"' << path << '"';
    }
    RVReloadRes::do_load_resource("War/Battle_%s.plist", 3);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_3.plist"), 0) << "a pattern that does not take its value";
}

TEST_F(Sheets, TheCommonSetLoadsTheSoldierSheetTwice)
{
    RVReloadRes::load_common_resource();
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_soldier.plist"), 2);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_207.plist"), 1);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_png.plist"), 1);
    RVReloadRes::do_resource_by_war_name("soldier", false);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_soldier.plist"), 1);
    RVReloadRes::release_common_resource_for_world();
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_9.plist"), 0);
}

TEST_F(Sheets, TheCityTakesItsStyle)
{
    WorldData::shared()->cityStyle = 2;
    RVReloadRes::load_resource_by_sceneId(1, nullptr);
    for (int n : {21, 23, 24, 25, 26, 27, 0, 29, 31, 32}) {
        EXPECT_EQ(RVReloadRes::getLoadCount(imperial(n)), 1) << n;
    }
    EXPECT_EQ(RVReloadRes::getLoadCount(imperial(22)), 0);
    RVReloadRes::do_resource_by_zpv_imperial_index(22, true);
    RVReloadRes::release_resource_by_scene_id(10, nullptr);
    for (int n : {21, 22, 23, 27, 0, 32}) {
        EXPECT_EQ(RVReloadRes::getLoadCount(imperial(n)), 0) << n;
    }
    EXPECT_EQ(RVReloadRes::getCurrentResourceSceneId(), 1);
}

TEST_F(Sheets, SceneIdsAndTheirSheets)
{
    EXPECT_EQ(RVReloadRes::getCurrentResourceSceneId(), -1);
    RVReloadRes::load_resource_by_sceneId(11, nullptr);
    EXPECT_EQ(RVReloadRes::getCurrentResourceSceneId(), 11);
    EXPECT_EQ(RVReloadRes::getLoadCount("SJDT/SJ_DT_3.plist"), 0);
    EXPECT_EQ(RVReloadRes::getLoadCount("SJDT/SJ_DT_5.plist"), 1);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Imperial/Zpv_Imperial_citizens.plist"), 0) << "the world's own sheets";
    RVReloadRes::load_resource_by_sceneId(987, nullptr);
    EXPECT_EQ(RVReloadRes::getCurrentResourceSceneId(), 11);
    EXPECT_EQ(RVReloadRes::getLoadCount("General/General_1.plist"), 1);
    RVReloadRes::load_resource_by_sceneId(0, nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount("Welcoming/Welcoming_4.plist"), 1);
    RVReloadRes::load_resource_by_sceneId(5, nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount("PVE/PVE_3.plist"), 1);
    engine::Dictionary* pve = engine::Dictionary::create();
    pve->setObject(engine::Integer::create(100002), "pveSceneId");
    RVReloadRes::load_resource_by_sceneId(5, pve);
    EXPECT_EQ(RVReloadRes::getLoadCount("PVE/PVE_31.plist"), 1);
    EXPECT_EQ(RVReloadRes::getLoadCount("PVE/PVE_32.plist"), 1);
    RVReloadRes::load_resource_by_sceneId(7, nullptr);
    EXPECT_EQ(RVReloadRes::getCurrentResourceSceneId(), 7);
}

TEST_F(Sheets, ABattleNamesItsSheets)
{
    engine::Dictionary* battle = engine::Dictionary::create();
    battle->setObject(engine::Integer::create(7), "skill_a");
    battle->setObject(engine::Integer::create(3), "bg");
    battle->setObject(engine::Array::create({engine::String::create("bow%d"), engine::String::create("axe")}),
                      "soldier");
    battle->setObject(engine::Integer::create(9), "other");
    RVReloadRes::load_resource_by_sceneId(2, battle);
    for (const char* path : {"War/Battle_1007.plist", "War/Battle_31.plist", "War/Battle_32.plist",
                             "War/Battle_soldier_bow%d.plist", "War/Battle_soldier_axe.plist"}) {
        EXPECT_EQ(RVReloadRes::getLoadCount(path), 1) << path;
    }
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_1.plist"), 0);
    RVReloadRes::load_resource_by_sceneId(2, nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_1.plist"), 1);
    // Only the goods kind has a pack to let go; the scene's sheets stay whatever the kind.
    RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteNone);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_1.plist"), 1);
    EXPECT_EQ(RVReloadRes::getLoadCount("War/Battle_31.plist"), 1);
}

TEST_F(Sheets, OnlyTheGoodsKindLetsGoOfItsDownloadedPack)
{
    // The goods pack as its download leaves it in the writable folder, its frames loaded.
    writeFile("writable/dmonster/mongood.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>goods_a.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{2,2}}</string>
<key>sourceSize</key><string>{2,2}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::Texture2D* white = RVReloadRes::load_resource("x")->getTexture();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(
        engine::FileUtils::getInstance().getWritablePath() + "dmonster/mongood.plist", white));
    ASSERT_NE(frames.findSpriteFrame("goods_a.png"), nullptr);

    RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteNone);
    EXPECT_NE(frames.findSpriteFrame("goods_a.png"), nullptr) << "no kind lets nothing go";
    RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
    EXPECT_EQ(frames.findSpriteFrame("goods_a.png"), nullptr) << "the goods kind drops the pack's frames";
}

class Factories : public ContentTest {
protected:
    /// A frame of its own over the white picture, under a name.
    engine::SpriteFrame* addFrame(const std::string& name)
    {
        engine::SpriteFrame* frame = RVReloadRes::load_resource("a frame nobody has");
        engine::SpriteFrame* named = engine::SpriteFrame::create(frame->getTexture(), engine::Rect(0, 0, 1, 1));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(named, name);
        return named;
    }
};

TEST_F(Factories, AMissingFrameGivesTheSharedWhitePicture)
{
    engine::Sprite* first = RVReloadRes::create_sprite("missing.png");
    engine::Sprite* second = RVReloadRes::create_sprite("other.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize().width, 2);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(RVReloadRes::get_sf("missing.png"), nullptr);
    const auto gaps = engine::ContentGaps::all();
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), engine::ContentGap{"picture", "missing.png", "RVReloadRes"}),
              gaps.end());
    EXPECT_NE(RVReloadRes::create_scale_9sprite("missing.png"), nullptr);
}

TEST_F(Factories, TheDownloadFormShowsTheNoIconPicture)
{
    engine::SpriteFrame* noIcon = addFrame("no_iconFlag.png");
    engine::SpriteFrame* known = addFrame("known.png");
    EXPECT_TRUE(RVReloadRes::create_sprite("missing.png", true, kLoadSpriteNone)->isFrameDisplayed(noIcon));
    EXPECT_TRUE(RVReloadRes::create_sprite("missing.png", true, kLoadSpriteGoods)->isFrameDisplayed(noIcon));
    EXPECT_FALSE(RVReloadRes::create_sprite("missing.png", false, kLoadSpriteGoods)->isFrameDisplayed(noIcon));
    EXPECT_TRUE(RVReloadRes::create_sprite("known.png", true, kLoadSpriteGoods)->isFrameDisplayed(known));
}

TEST_F(Factories, AsynchronousLoadsOfLoadedAndUnreadableSheets)
{
    int calls = 0;
    engine::Ref* handed = engine::String::create("not yet");
    struct Receiver : engine::Ref {
        int* calls = nullptr;
        engine::Ref** handed = nullptr;
        void onLoaded(engine::Ref* object)
        {
            ++*calls;
            *handed = object;
        }
    };
    engine::RefPtr<Receiver> receiver = new Receiver();
    receiver->release();
    receiver->calls = &calls;
    receiver->handed = &handed;
    engine::RefPtr<engine::CallFuncO> callback =
        engine::CallFuncO::create(receiver.get(), &Receiver::onLoaded, engine::String::create("object"));
    RVReloadRes::do_load_resource_async("sheets/none_%d.plist", callback.get(), 1);
    EXPECT_EQ(calls, 0) << "an unreadable sheet runs nothing";

    const std::string sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{2,2}}</string>
<key>sourceSize</key><string>{24,36}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
    writeFile("sheets/s_1.plist", sheet);
    engine::Texture2D* white = RVReloadRes::load_resource("x")->getTexture();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/s_1.plist", white);
    RVReloadRes::do_load_resource_async("sheets/s_%d.plist", callback.get(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, nullptr) << "a loaded sheet answers at once, without an object";

    const engine::Size size = RVReloadRes::get_sprite_size("sheets/s_%d.plist", 1, "a.png");
    EXPECT_EQ(size.width, 24);
    EXPECT_EQ(size.height, 36);
    EXPECT_EQ(RVReloadRes::get_sprite_size("sheets/s_%d.plist", 1, "b.png").width, 0);
    EXPECT_EQ(RVReloadRes::get_sprite_size("sheets/s_%d.plist", 2, "a.png").width, 0);
}

} // namespace
