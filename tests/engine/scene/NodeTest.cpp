/*
 * Checks scene-graph nodes through the public interface: child order, clean-up, actions,
 * transforms, opacity, parent rules and scene replacement. The fixture installs a stepped clock
 * before it first touches the director, so time advances by a fixed amount per mainLoop() call and
 * not with the wall clock. Tests that depend on entry or on frames add their nodes to the
 * fixture's running scene; the others work on loose nodes that the autorelease pool or a RefPtr
 * keeps alive.
 */
#include "engine/scene/Node.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::set(std::make_unique<SteppedClock>());
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the director goes while the stepped clock is still installed.
        Director::destroyInstance();
        Clock::set(nullptr);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Director::getInstance().mainLoop();
    }
    Scene* scene = nullptr;
};

TEST_F(NodeTest, ChildrenOfEqualZKeepTheirOrderOfArrival)
{
    Node* parent = Node::create();
    std::vector<Node*> added;
    // Tag 3 has z -1, tags 1 and 4 have z 0, tags 0 and 2 have z 1; ties keep the order of adding,
    // which gives 3, 1, 4, 0, 2.
    const int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        parent->addChild(child, zs[i]);
    }
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 1, 4, 0, 2}));
    EXPECT_LT(parent->getChildByTag(1)->getOrderOfArrival(), parent->getChildByTag(4)->getOrderOfArrival());
}

TEST_F(NodeTest, TheCleanupFunctionRunsExactlyOnce)
{
    int runs = 0;
    {
        // The RefPtr keeps the node alive after its removal, so cleanup() can be called on it a
        // second time.
        RefPtr<Node> node(Node::create());
        node->setCleanupFunction([&] { ++runs; });
        scene->addChild(node);
        node->removeFromParentAndCleanup(true);
        EXPECT_EQ(runs, 1);
        node->cleanup();
    }
    Node* other = Node::create();
    other->setCleanupFunction([&] { ++runs; });
    AutoreleasePool::current().clear(); // destroyed without clean-up: it runs now
    // One run for each node: neither the repeated cleanup() nor the destruction of the first node
    // added another.
    EXPECT_EQ(runs, 2);
}

TEST_F(NodeTest, ActionsWaitForEntryAndSurviveRemovalWithoutCleanup)
{
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0) << "not in the scene yet";
    scene->addChild(node);
    frames(31); // the first frame starts it; thirty steps of 1/60 s
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    node->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01) << "paused while out of the scene";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    scene->addChild(node);
    // Half of the one-second move is left, which takes thirty frames; forty run it to its end.
    frames(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(NodeTest, TransformsPlaceChildrenThroughAnchorScaleAndRotation)
{
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(200, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    scene->addChild(parent);
    // The parent's lower left corner lies at 200 - 50 * 2, 100 - 25 * 2.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_TRUE(world.fuzzyEquals({120, 60}, 1e-4f)) << toString(world);
    EXPECT_TRUE(child->convertToNodeSpace(world).fuzzyEquals({0, 0}, 1e-4f));
    EXPECT_TRUE(parent->convertToNodeSpaceAR({200, 100}).fuzzyEquals({0, 0}, 1e-4f));
    parent->setRotation(90); // clockwise
    // The offset (10, 0) from the anchor is scaled to 20 and turned to point down, so y falls from
    // 100 to 80.
    EXPECT_TRUE(parent->convertToWorldSpaceAR({10, 0}).fuzzyEquals({200, 80}, 1e-3f));
    // The scaled size of 200 x 100 lies on its side after the quarter turn.
    const Rect box = parent->boundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhereItIsEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // Both opacities multiply: 128 * 128 / 255 is 64 after rounding.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

// Hides the parent from callers of getParent(), so removal works only if the engine reads its own
// field.
struct OwnParent : Node {
    Node* getParent() const override { return nullptr; }
};

TEST_F(NodeTest, TheEngineUsesItsOwnParentFieldAndRefusesASecondParent)
{
    Node* a = Node::create();
    Node* b = Node::create();
    RefPtr<OwnParent> child(new OwnParent());
    // Drops the reference from new and leaves the RefPtr as the owner.
    child->release();
    a->addChild(child);
    EXPECT_EQ(child->getEngineParent(), a);
    b->addChild(child);
    EXPECT_EQ(child->getEngineParent(), a) << "refused";
    child->removeFromParent();
    EXPECT_EQ(a->getChildrenCount(), 0u);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

struct SelfRemover : Layer {
    int enters = 0;
    void onEnter() override
    {
        Layer::onEnter();
        ++enters;
        // Leaves the scene while addChild() is still on the stack.
        removeFromParentAndCleanup(true);
    }
};

TEST_F(NodeTest, ANodeThatLeavesInsideItsOwnEntryIsSafe)
{
    RefPtr<SelfRemover> node(new SelfRemover());
    node->release();
    node->init();
    scene->addChild(node);
    EXPECT_EQ(node->enters, 1);
    EXPECT_EQ(node->getEngineParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ReplacingTheSceneCleansUpTheOldOneAtTheNextFrame)
{
    int cleaned = 0;
    scene->setCleanupFunction([&] { ++cleaned; });
    Scene* next = Scene::create();
    Director::getInstance().replaceScene(next);
    // replaceScene() only queues the change. After the next frame the test reads the counter and
    // no longer touches the old scene's pointer.
    EXPECT_EQ(Director::getInstance().getRunningScene(), scene);
    frames(1);
    EXPECT_EQ(Director::getInstance().getRunningScene(), next);
    EXPECT_EQ(cleaned, 1);
    EXPECT_TRUE(next->isRunning());
}

} // namespace
} // namespace engine
