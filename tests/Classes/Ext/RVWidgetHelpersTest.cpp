// Sprites made or changed by the helpers: grey shading, fitting, tiled backgrounds, roman numerals and item icons.
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "GUI/WidgetFixture.h"

#include "Ext/GUI/RVLabelBMFont.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/ToolDataInfo.h"

#include <gtest/gtest.h>

namespace {

// Keeps two tools for the tests below: one puts a frame of a chosen size into the shared frame
// cache, the other tells from a sprite's uniform value whether it is drawn grey.
class WidgetHelpers : public testing_widgets::WidgetTest {
protected:
    engine::SpriteFrame* frame(const std::string& name, float width, float height)
    {
        // No test writes a resource of this name. The result is used at once, so the loader has to
        // give a sprite with a texture even for a name it can't find.
        engine::Texture2D* white = RVReloadRes::load_resource("nothing by this name")->getTexture();
        engine::SpriteFrame* made = engine::SpriteFrame::create(white, engine::Rect(0, 0, width, height));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(made, name);
        return made;
    }

    // Null and nodes that are not sprites count as not grey, because the cast then gives null. The
    // size is compared before the first element is read, so a sprite without a uniform value is no
    // problem either.
    static bool isGrey(const engine::Node* node)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        // The grey program carries the colour matrix as its uniform value.
        return sprite && sprite->getCustomUniform().size() == 17 && sprite->getCustomUniform()[0] == 0.299F;
    }
};

TEST_F(WidgetHelpers, GreyReachesNestedSpritesOnlyWhenAsked)
{
    auto* layer = engine::Node::create();
    auto* direct = engine::Sprite::create();
    // A plain node between the layer and the nested sprite puts that sprite one level deeper,
    // where the last argument of makeSpriteGray decides whether it is reached.
    auto* holder = engine::Node::create();
    auto* nested = engine::Sprite::create();
    layer->addChild(direct);
    layer->addChild(holder);
    holder->addChild(nested);
    RVUsualMeths::makeSpriteGray(layer, true, false);
    EXPECT_TRUE(isGrey(direct));
    EXPECT_FALSE(isGrey(nested));
    RVUsualMeths::makeSpriteGray(layer, true, true);
    EXPECT_TRUE(isGrey(nested));
    // False as the second argument takes the grey away again, on both levels here because the last
    // argument is true.
    RVUsualMeths::makeSpriteGray(layer, false, true);
    EXPECT_FALSE(isGrey(direct));
    EXPECT_FALSE(isGrey(nested));

    auto* parentSprite = engine::Sprite::create();
    auto* child = engine::Sprite::create();
    parentSprite->addChild(child);
    RVUsualMeths::makeSpriteGray(parentSprite, true, true);
    EXPECT_TRUE(isGrey(parentSprite));
    EXPECT_FALSE(isGrey(child)) << "a sprite's children are not visited";
    // A null node has to be accepted. Nothing is expected of the call except that it returns.
    RVUsualMeths::makeSpriteGray(nullptr, true, true);
}

TEST_F(WidgetHelpers, SpritesFitIntoASquare)
{
    engine::Sprite* wide = engine::Sprite::create(frame("wide.png", 200, 100));
    // The longer side decides: 200 has to become 100, so the scale is 100 / 200 = 0.5.
    RVUsualMeths::setSpriteMaxSize(wide, 100, false);
    EXPECT_FLOAT_EQ(wide->getScale(), 0.5F);
    engine::Sprite* small = engine::Sprite::create(frame("small.png", 50, 40));
    // 50 by 40 already fits, and with false the sprite is not enlarged, so its scale stays 1.
    RVUsualMeths::setSpriteMaxSize(small, 100, false);
    EXPECT_FLOAT_EQ(small->getScale(), 1);
    // With true a small sprite grows until its longer side fills the square: 100 / 50 = 2.
    RVUsualMeths::setSpriteMaxSize(small, 100, true);
    EXPECT_FLOAT_EQ(small->getScale(), 2);
}

TEST_F(WidgetHelpers, BackgroundTilesEndAtTheEdge)
{
    frame("tile.png", 100, 100);
    auto* parent = engine::Node::create();
    // Tiles 100 wide go at 0 and 100. A third at 200 would end at 300, beyond the width of 250, so
    // it is pulled back to 250 - 100 = 150 and overlaps its neighbour.
    engine::SpriteBatchNode* batch = RVUsualMeths::addWindowBg(parent, "tile.png", false, {0, 0}, 250, 100);
    ASSERT_NE(batch, nullptr);
    std::vector<float> xs;
    for (engine::Node* tile : batch->getChildren()) {
        xs.push_back(tile->getPositionX());
        EXPECT_EQ(tile->getPositionY(), 0);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 100, 150}));
    EXPECT_EQ(batch->getParent(), parent);
    EXPECT_EQ(RVUsualMeths::addWindowBg(nullptr, "tile.png", false, {0, 0}, 250, 100), nullptr);

    engine::SpriteBatchNode* pairs = RVUsualMeths::addViewBgPairs(parent, "tile.png", {0, 0}, {300, 0}, 400, 150, 50);
    // A height of 150 takes two rows of tiles 100 high, and each row holds a pair, which makes
    // four.
    ASSERT_EQ(pairs->getChildrenCount(), 4U);
    EXPECT_FLOAT_EQ(pairs->getChildren()[0]->getScaleX(), 0.5F);
    // The negative scale mirrors the second tile of a pair.
    EXPECT_FLOAT_EQ(pairs->getChildren()[1]->getScaleX(), -0.5F);
    // The second row would end at 200, so it starts at 150 - 100 = 50.
    EXPECT_EQ(pairs->getChildren()[2]->getPositionY(), 50) << "the last row is pulled back";

    // A frame without size tiles nothing, and both batches still join their parent.
    frame("flat.png", 0, 0);
    auto* other = engine::Node::create();
    engine::SpriteBatchNode* flat = RVUsualMeths::addWindowBg(other, "flat.png", true, {0, 0}, 250, 100);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getParent(), other);
    // A size of zero would give a step that gets no nearer to the edge, so the helper has to leave
    // the batch empty.
    EXPECT_EQ(flat->getChildrenCount(), 0U);
    engine::SpriteBatchNode* flatPairs =
        RVUsualMeths::addViewBgPairs(other, "flat.png", {0, 0}, {300, 0}, 400, 150, 50);
    ASSERT_NE(flatPairs, nullptr);
    EXPECT_EQ(flatPairs->getParent(), other);
    EXPECT_EQ(flatPairs->getChildrenCount(), 0U);
}

TEST_F(WidgetHelpers, RomanNumeralsAndFramedBackgrounds)
{
    engine::SpriteFrame* four = frame("lv_shuzi_si.png", 10, 10);
    engine::SpriteFrame* one = frame("lv_shuzi_yi.png", 10, 10);
    EXPECT_TRUE(RVUsualMeths::getRomanSpr(0)->isFrameDisplayed(four));
    // Both 0 and 7 end at the same frame as four, while 1 has a frame of its own.
    EXPECT_TRUE(RVUsualMeths::getRomanSpr(7)->isFrameDisplayed(four));
    EXPECT_TRUE(RVUsualMeths::getRomanSpr(1)->isFrameDisplayed(one));
    engine::SpriteFrame* tool = frame("tool_1.png", 10, 10);
    engine::SpriteFrame* noIcon = frame("no_iconFlag.png", 10, 10);
    EXPECT_TRUE(RVUsualMeths::getItemBGByColor(0)->isFrameDisplayed(tool));
    // Colour 0 still gets the first tool background, but 9 gets the frame for a missing icon.
    EXPECT_TRUE(RVUsualMeths::getItemBGByColor(9)->isFrameDisplayed(noIcon));
}

TEST_F(WidgetHelpers, TheItemIconHasItsBackgroundPictureAndCornerMark)
{
    writeFile("regional/language_en.ini", "n=Name\n");
    writeTable("items", R"(<Group name="items">
        <r id="200012" type="3" color="2" icon="item_034" name="n" para="2500" iconType="2" iconNum="15"/>
        <r id="200013" type="1" color="1" icon="item_035" name="n" para="" iconType="3" iconNum="15"/>
    </Group>)");
    // The tables are read here, so the language file and the items have to be written before.
    loadTables();
    writeBitmapFont("Font/RV_BOSS_Fnt.fnt");
    writeBitmapFont("Font/bagNumber.fnt");
    frame("item_034.png", 80, 80);
    frame("goods_heidi.png", 30, 20);
    auto* parent = engine::Node::create();
    parent->setContentSize(engine::Size(100, 100));
    engine::Node* icon =
        RVUsualMeths::addItemIconToNodeByItemID(200012, parent, engine::Size(100, 100), nullptr, nullptr, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), parent);
    engine::Node* background = icon->getChildByTag(100);
    engine::Node* picture = icon->getChildByTag(99);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(background->getPosition(), engine::Vec2(50, 50));
    EXPECT_EQ(picture->getPosition(), engine::Vec2(47.5F, 47.5F));
    // The picture takes 95 of the 100 units: 80 * 95 / 80 = 95, and half of that is its position,
    // 47.5.
    EXPECT_FLOAT_EQ(picture->getScale(), 95.0F / 80);
    engine::Node* corner = icon->getChildByTag(999);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->getPosition(), engine::Vec2(-50, 40));
    std::vector<std::string> texts;
    for (engine::Node* child : icon->getChildren()) {
        if (auto* label = dynamic_cast<RVLabelBMFont*>(child)) {
            texts.push_back(label->getString());
        }
    }
    // The para of 2500 is shortened to 2.5K, and the iconNum of 15 gets a percent sign for
    // iconType 2. The order is that of the icon's children.
    EXPECT_EQ(texts, (std::vector<std::string>{"2.5K", "15%"})) << "the pack's amount on its badge, then the corner";
    EXPECT_EQ(icon->getChildrenCount(), 6U)
        << "background, picture, quantity badge with its number, the corner backing and its text";

    engine::Node* other =
        RVUsualMeths::addItemIconToNodeByItemID(200013, parent, engine::Size(100, 100), nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->getChildByTag(999), nullptr) << "kind 3 keeps only the dark backing";
    // No row has the id 1, so there is no icon to make.
    EXPECT_EQ(RVUsualMeths::addItemIconToNodeByItemID(1, parent, engine::Size(100, 100), nullptr, nullptr, nullptr),
              nullptr);
}

} // namespace
