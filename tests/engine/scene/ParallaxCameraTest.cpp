/*
 * Checks two things that alter node transforms behind the scenes, without a window or GL context.
 * ParallaxNode corrects its children's positions during a visit, so the test moves the parents
 * first, visits once and then reads positions. Camera tilts the layer it is built on until it is
 * restored or destroyed, so the layer's own transform shows its effect.
 */
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(ParallaxNode, ChildrenFollowTheMovementOfTheNodeAndItsParentsAtTheirRatio)
{
    RefPtr<Node> root(Node::create());
    ParallaxNode* parallax = ParallaxNode::create();
    root->addChild(parallax);
    Node* slow = Node::create();
    Node* fixed = Node::create();
    // Takes z order, ratio and then offset.
    parallax->addChild(slow, 0, Vec2(0.5f, 0.25f), Vec2(10, 20));
    parallax->addChild(fixed, 1, Vec2(1, 1), Vec2(0, 0));
    ASSERT_EQ(parallax->getParallaxEntries().size(), 2u);
    EXPECT_EQ(parallax->getParallaxEntries()[0].child, slow);

    root->setPosition(Vec2(100, 0));
    parallax->setPosition(Vec2(100, 80));
    // Plain nodes draw nothing, so a renderer without a context can carry the visit.
    Renderer renderer;
    root->visit(renderer, Mat4(1.0f), 0);
    // The node has moved by (200, 80) in all: a child at ratio r moves by r times that on the screen.
    EXPECT_EQ(slow->getPosition(), Vec2(-200 + 100 + 10, -80 + 20 + 20));
    // Ratio 1 without an offset needs no correction, so this child moves fully with its parents.
    EXPECT_EQ(fixed->getPosition(), Vec2(0, 0));
    const Vec2 onScreen = slow->convertToWorldSpace(Vec2());
    EXPECT_EQ(onScreen, Vec2(200 * 0.5f + 10, 80 * 0.25f + 20));

    // Removing a child must drop its ratio entry as well.
    parallax->removeChild(slow);
    EXPECT_EQ(parallax->getParallaxEntries().size(), 1u);

    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    parallax->addChild(Node::create(), 0);
    // The sink refers to the local lines, so the old one is put back before they go out of scope.
    setLogSink(previous);
    EXPECT_EQ(parallax->getChildrenCount(), 1u) << "a child without a ratio is refused";
    EXPECT_EQ(lines.size(), 1u);
}

TEST(Camera, AnEyeTenDegreesOffVerticalTiltsTheContentAboutTheAnchor)
{
    RefPtr<Layer> layer(Layer::create());
    layer->setContentSize(Size(640, 852));
    const Vec2 centre(320, 426);
    {
        Camera camera(*layer);
        // The eye is (0, -sin 10°, cos 10°). A point 100 above the pivot then appears 100 * cos
        // 10°, about 98.5, above it.
        camera.setEye(0, -0.173648f, 0.984807f);
        const Mat4 m = layer->nodeToParentTransform();
        const Vec3 top = Vec3(m * glm::vec4(centre.x, centre.y + 100, 0, 1));
        const Vec3 pivot = Vec3(m * glm::vec4(centre.x, centre.y, 0, 1));
        EXPECT_NEAR(pivot.x, centre.x, 1e-3);
        EXPECT_NEAR(pivot.y, centre.y, 1e-3);
        EXPECT_NEAR(top.y - centre.y, 100 * std::cos(10 * 3.14159265f / 180), 0.05);
        EXPECT_NEAR(top.x, centre.x, 1e-3);

        camera.restore();
        const Vec3 flat = Vec3(layer->nodeToParentTransform() * glm::vec4(centre.x, centre.y + 100, 0, 1));
        EXPECT_NEAR(flat.y, centre.y + 100, 1e-4);
        // With eye and centre in one place there is no viewing direction, and the view falls back
        // to the identity.
        camera.setEye(0, 0, 0);
        EXPECT_EQ(camera.getViewMatrix(), Mat4(1.0f)) << "an eye on the centre sees nothing to turn";
    }
    EXPECT_EQ(layer->nodeToParentTransform(), Mat4(1.0f)) << "the camera's tilt ends with it";
}

} // namespace
