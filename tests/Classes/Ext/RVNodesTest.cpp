// The touch node, the shake action, the frame-sequence player, the animated units and the portrait node, on a scene
// that the director runs without drawing.
#include "Ext/GUI/CutNode.h"
#include "Ext/RVActions.h"
#include "Ext/RVButtonNode.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVSprFrameAnim.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/unit/BaseUnit.h"

#include "ContentFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/PlayerDataInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace UnitDefine;

class NodeTest : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }

    /// The director lives for the whole process: the next test's scene must run at once, not replace this one.
    void TearDown() override
    {
        engine::Director::getInstance().getTouchDispatcher()->cancelAllTouches();
        engine::Director::destroyInstance();
        ContentTest::TearDown();
    }

    /// Runs the actions for that many seconds, in frames of a tenth of a second.
    void run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4F; t += 0.1F) {
            engine::Director::getInstance().getActionManager().update(0.1F);
        }
    }

    /// A frame over the white picture, in the frame cache under that name.
    engine::SpriteFrame* frame(const std::string& name)
    {
        engine::Texture2D* white = RVReloadRes::load_resource("nothing by this name")->getTexture();
        engine::SpriteFrame* made = engine::SpriteFrame::create(white, engine::Rect(0, 0, 2, 2));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(made, name);
        return made;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(NodeTest, TheTouchRectangleIsCentredAndStrict)
{
    auto* button = RVUsualMeths::RVButtonNode::create(engine::Size(80, 40));
    engine::RefPtr<engine::Touch> inside = new engine::Touch(1, {139, 119});
    inside->release();
    engine::RefPtr<engine::Touch> outside = new engine::Touch(2, {141, 100});
    outside->release();
    engine::RefPtr<engine::Touch> edge = new engine::Touch(3, {140, 100});
    edge->release();
    button->setPosition(100, 100);
    EXPECT_FALSE(button->isTouchInNode(inside.get())) << "no parent";
    scene->addChild(button);
    EXPECT_TRUE(button->isTouchInNode(inside.get()));
    EXPECT_FALSE(button->isTouchInNode(outside.get()));
    EXPECT_FALSE(button->isTouchInNode(edge.get()));

    EXPECT_TRUE(button->onTouchBegan(inside.get(), nullptr)) << "claimed without handlers";
    EXPECT_FALSE(button->onTouchBegan(outside.get(), nullptr));
    std::vector<std::string> calls;
    button->setTouchDoBegin([&](bool in) { calls.push_back(in ? "begin in" : "begin out"); });
    button->setTouchDoEnd([&](bool in) { calls.push_back(in ? "end in" : "end out"); });
    button->onTouchBegan(inside.get(), nullptr);
    button->onTouchEnded(outside.get(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin in", "end out"}));
    button->setTouchBegan([](auto*, auto*, auto*) { return false; });
    EXPECT_FALSE(button->onTouchBegan(inside.get(), nullptr)) << "the raw handler decides";
}

TEST_F(NodeTest, TheTouchNodeTakesRealTouchesWhileOnStage)
{
    auto* button = RVUsualMeths::RVButtonNode::create(engine::Size(100, 100));
    button->setPosition(200, 200);
    int began = 0;
    button->setTouchDoBegin([&](bool) { ++began; });
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    ASSERT_NE(touches, nullptr);
    const engine::TouchPoint point{1, {200, 200}};
    scene->addChild(button);
    touches->handleTouchesBegin({&point, 1});
    touches->handleTouchesEnd({&point, 1});
    EXPECT_EQ(began, 1);
    button->setPriority(-5);
    button->setSwallow(true);
    touches->handleTouchesBegin({&point, 1});
    touches->handleTouchesEnd({&point, 1});
    EXPECT_EQ(began, 2) << "registered once again, not twice";
    button->removeFromParent();
    touches->handleTouchesBegin({&point, 1});
    touches->handleTouchesEnd({&point, 1});
    EXPECT_EQ(began, 2);
}

TEST_F(NodeTest, AShakeStaysWithinItsStrengthAndEndsAtTheStart)
{
    auto* node = engine::Node::create();
    node->setPosition(50, 60);
    scene->addChild(node);
    node->runAction(RV_ShakeAction::create(0.5F, 10));
    for (int frame = 0; frame < 4; ++frame) {
        run(0.1F);
        EXPECT_LE(std::abs(node->getPositionX() - 50), 10);
        EXPECT_LE(std::abs(node->getPositionY() - 60), 10);
    }
    run(0.5F);
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getPositionY(), 60);
}

TEST_F(NodeTest, ProgressActionsReverseAndCopy)
{
    RVProgressAction* action = RVProgressAction::create(2, static_cast<ClipProgressDirection>(-1), 0.5F);
    EXPECT_TRUE(action->movesX());
    EXPECT_FLOAT_EQ(action->progressAt(1), 0.5F);
    RVProgressAction* back = action->reverse();
    EXPECT_EQ(static_cast<int>(back->getDirection()), 1);
    EXPECT_FLOAT_EQ(back->getDelta(), 1);
    EXPECT_FLOAT_EQ(back->getDuration(), 2);
    RVProgressAction* copy = RVProgressAction::create(1, static_cast<ClipProgressDirection>(2), 0.25F)->clone();
    EXPECT_FALSE(copy->movesX());
    EXPECT_FLOAT_EQ(copy->getDelta(), 0.25F);
}

TEST_F(NodeTest, AProgressActionFillsAClippedSpriteFromWhereItStands)
{
    engine::Texture2D* white = RVReloadRes::load_resource("nothing by this name")->getTexture();
    CutSprite* bar = CutSprite::createWithSpriteFrame(engine::SpriteFrame::create(white, engine::Rect(0, 0, 2, 2)));
    ASSERT_NE(bar, nullptr);
    bar->setProgressX(0.25F);
    RVProgressAction* fill = RVProgressAction::create(2, kClipFromLeft, 0.5F);
    fill->startWithTarget(bar);
    EXPECT_EQ(bar->getProgressDirection(), kClipFromLeft);
    fill->update(0.5F);
    EXPECT_FLOAT_EQ(bar->getProgressX(), 0.5F) << "a quarter plus half of the half";
    // A full fill starts from nothing, along the height, wherever the bar stood.
    bar->setProgressY(0.75F);
    RVProgressAction* rise = RVProgressAction::create(1, static_cast<ClipProgressDirection>(2), 1);
    rise->startWithTarget(bar);
    rise->update(0.5F);
    EXPECT_FLOAT_EQ(bar->getProgressY(), 0.5F);
}

TEST_F(NodeTest, AFrameSeriesPlaysUpToItsFirstGap)
{
    for (int i = 0; i < 6; ++i) {
        frame("boom" + std::to_string(i) + ".png");
    }
    frame("short0.png");
    frame("short1.png");
    EXPECT_EQ(RVSprFrameAnim::create("boom", 1, false, 0, 1, 3)->getAnimation()->getFrames().size(), 4U);
    EXPECT_EQ(RVSprFrameAnim::create("short", 1, false, 0, 1, 3)->getAnimation()->getFrames().size(), 2U);
    EXPECT_EQ(RVSprFrameAnim::create("", 1, false, 0, 1, 3)->getAnimation(), nullptr);
}

TEST_F(NodeTest, AFrameSeriesThatEndsLeavesItsParentAndCallsBack)
{
    for (int i = 0; i < 3; ++i) {
        frame("fx" + std::to_string(i) + ".png");
    }
    struct Listener : engine::Ref {
        int calls = 0;
        void onDone() { ++calls; }
    };
    engine::RefPtr<Listener> listener = new Listener();
    listener->release();
    RVSprFrameAnim* player = RVSprFrameAnim::create("fx", 1, true, 0, 1, 2);
    player->setCallbackFunc(listener.get(), &Listener::onDone);
    scene->addChild(player);
    player->playAnimation(0.2F);
    // Three frames of 0.3 delay units of 1 s each, after 0.2 s.
    run(1.0F);
    EXPECT_EQ(player->getParent(), scene);
    run(0.3F);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

class Units : public NodeTest {
protected:
    /// "soldier60_0_<dir>_move_<i>.png" for the directions and counts given.
    void frames(const std::string& direction, int count, const std::string& action = "move")
    {
        for (int i = 0; i < count; ++i) {
            frame("soldier60_0_" + direction + "_" + action + "_" + std::to_string(i) + ".png");
        }
    }
};

TEST_F(Units, EastFacingDirectionsPlayTheirWestArtMirrored)
{
    frames("SW", 4);
    frames("NW", 4);
    frames("S", 4);
    BaseUnit* unit = BaseUnit::create("soldier60_0");
    unit->addAction(kActionMove, {{kDirSW, 4}, {kDirNW, 4}, {kDirS, 4}});
    unit->setAction(kActionMove, kDirSE);
    ASSERT_NE(unit->getAnimSpr(), nullptr);
    EXPECT_FLOAT_EQ(unit->getAnimSpr()->getScaleX(), -0.9F);
    EXPECT_FLOAT_EQ(unit->getAnimSpr()->getScaleY(), 0.9F);
    unit->setDirection(kDirSW);
    EXPECT_FLOAT_EQ(unit->getAnimSpr()->getScaleX(), 0.9F);
    EXPECT_EQ(unit->getAnimSpr()->getPosition(), engine::Vec2(0, 22));
    EXPECT_NE(engine::AnimationCache::getInstance().animationByName("soldier60_0_SW_move"), nullptr);
}

TEST_F(Units, ASeriesWithAGapIsNoSeries)
{
    frames("SW", 5);
    frames("W", 8);
    BaseUnit* unit = BaseUnit::create("soldier60_0");
    unit->addAction(kActionMove, {{kDirSW, 8}, {kDirW, 8}});
    unit->setAction(kActionMove, kDirW);
    unit->setDirection(kDirSW);
    EXPECT_EQ(unit->getCurrentDirection(), kDirW);
}

TEST_F(Units, TheSameDirectionDoesNotSwitchTheAction)
{
    frames("NW", 2);
    frames("NW", 2, "stand");
    BaseUnit* unit = BaseUnit::create("soldier60_0");
    unit->addAction(kActionMove, {{kDirNW, 2}});
    unit->addAction(kActionStand, {{kDirNW, 2}});
    unit->setAction(kActionMove, kDirNW);
    unit->setAction(kActionStand, kDirNW);
    EXPECT_EQ(unit->getCurrentAction(), kActionMove);
}

TEST_F(Units, ToursGoBackAndForthAndFlyoversJumpBack)
{
    const std::vector<UnitMovePath> path = {{0, 0, kDirE}, {100, 0, kDirE}, {200, 0, kDirE}};
    MoveableUnit* tour = MoveableUnit::create("soldier60_0");
    tour->setPath(path);
    std::vector<int> indexes;
    for (int i = 0; i < 6; ++i) {
        tour->getNextPointAndDirection();
        indexes.push_back(tour->getIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(tour->getLapsDone(), 2);

    MoveableUnit* flyover = MoveableUnit::create("soldier60_0");
    flyover->setPath(path);
    flyover->doFlayover(true, 0);
    indexes.clear();
    for (int i = 0; i < 4; ++i) {
        flyover->getNextPointAndDirection();
        indexes.push_back(flyover->getIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(flyover->getLapsDone(), 1);
}

TEST_F(Units, ASegmentOfAHundredPointsTakesFiveSeconds)
{
    MoveableUnit* unit = MoveableUnit::create("soldier60_0");
    unit->setPath({{0, 0, kDirE}, {100, 0, kDirE}, {100, 100, kDirN}});
    scene->addChild(unit);
    EXPECT_TRUE(unit->isMoving());
    // The engine starts an action on the frame after it was run, so one frame more passes.
    run(4.8F);
    EXPECT_LT(unit->getPositionX(), 100);
    run(0.3F);
    EXPECT_NEAR(unit->getPositionX(), 100, 0.01);
    unit->stand();
    EXPECT_TRUE(unit->isHeld());
    EXPECT_FALSE(unit->isMoving());
    unit->removeFromParent();
    scene->addChild(unit);
    EXPECT_FALSE(unit->isMoving()) << "a held unit does not start by itself";
}

TEST_F(Units, StandingOnAFrame)
{
    frames("W", 6);
    MoveableUnit* unit = MoveableUnit::create("soldier60_0");
    unit->addAction(kActionMove, {{kDirW, 6}});
    unit->go(kDirW);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* second = cache.findSpriteFrame("soldier60_0_W_move_2.png");
    engine::SpriteFrame* last = cache.findSpriteFrame("soldier60_0_W_move_5.png");
    unit->standAtActionFrame(2, kActionMove);
    ASSERT_TRUE(unit->getAnimSpr()->isFrameDisplayed(second));
    unit->standAtActionFrame(6, kActionMove);
    EXPECT_TRUE(unit->isHeld());
    EXPECT_TRUE(unit->getAnimSpr()->isFrameDisplayed(second)) << "a frame past the series shows nothing new";
    unit->standAtActionFrame(5, kActionMove);
    EXPECT_TRUE(unit->getAnimSpr()->isFrameDisplayed(last));
}

TEST_F(Units, AnAirshipHoversAroundItsOffset)
{
    frames("S", 2);
    Airship* ship = Airship::create("soldier60_0");
    ship->addAction(kActionMove, {{kDirS, 2}});
    ship->setShadow("shadow.png", {3, -40});
    scene->addChild(ship);
    ship->setAction(kActionMove, kDirS);
    run(1.1F);
    EXPECT_NEAR(ship->getAnimSpr()->getPositionX(), 2, 0.01);
    EXPECT_NEAR(ship->getAnimSpr()->getPositionY(), 27, 0.01);
    EXPECT_EQ(ship->getChildrenCount(), 2U);
}

TEST_F(NodeTest, PortraitsShowTheBuiltInFrame)
{
    engine::SpriteFrame* noIcon = frame("no_iconFlag.png");
    engine::SpriteFrame* face = frame("portrait024.png");
    auto* node = RVUserHImgNode::create();
    auto* sprite = engine::Sprite::create();
    node->initPciHImg(sprite, 0.5F);
    EXPECT_TRUE(sprite->isFrameDisplayed(noIcon));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5F);
    engine::RefPtr<PlayerDataInfo> player = new PlayerDataInfo();
    player->release();
    player->pic = "portrait024";
    auto* other = engine::Sprite::create();
    other->setScale(0.8F);
    node->initPciHImgUrl(other, player.get(), 2.0F);
    EXPECT_TRUE(other->isFrameDisplayed(face));
    EXPECT_FLOAT_EQ(other->getScale(), 0.8F);
    std::string address = "https://example/face.jpg";
    node->initPciHImgUrl2(scene, address, 1, 100, true, {0, 0});
    EXPECT_TRUE(address.empty());
}

} // namespace
