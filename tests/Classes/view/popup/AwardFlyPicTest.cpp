// The flying reward icons: one veil for all, gone when the first icon lands, and the flight into the store icon.
#include "PopupFixture.h"

#include "view/popup/AwardFlyPic.h"

#include <gtest/gtest.h>

namespace testing_popup {
namespace {

// Follows reward icons from their creation to their landing by running the clock in measured
// pieces and looking at the HUD level between them. Icons and veil are both direct children of
// that level, so the tests count them there by type and by tag. The picture name used matches no
// picture on purpose, and the icons must still be made, fly and leave.
class AwardFlyPicTest : public PopupTest {
protected:
    engine::Node* hud() { return level(scene_level::kHud); }
    int icons()
    {
        int count = 0;
        for (engine::Node* child : hud()->getChildren()) {
            count += dynamic_cast<AwardFlyPic*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AwardFlyPicTest, IconsShareOneVeilThatLeavesWhenTheFirstLands)
{
    for (float delay : {0.1F, 0.2F, 0.3F}) {
        AwardFlyPic::addFlyAwardAnimation("goods", {100, 100}, "no_such_picture.png", delay);
    }
    ASSERT_NE(hud()->getChildByTag(AwardFlyPic::kVeilTag), nullptr);
    EXPECT_EQ(icons(), 3);
    int veils = 0;
    for (engine::Node* child : hud()->getChildren()) {
        // Counted by hand because a lookup by tag returns a single child and would hide a second
        // veil.
        veils += child->getTag() == AwardFlyPic::kVeilTag ? 1 : 0;
    }
    EXPECT_EQ(veils, 1);

    // An icon lands one second after its delay, so these land at 1.1, 1.2 and 1.3 s. The checks
    // fall at 1.05, 1.15 and 1.45 s.
    run(1.05F);
    EXPECT_NE(hud()->getChildByTag(AwardFlyPic::kVeilTag), nullptr);
    run(0.1F);
    EXPECT_EQ(hud()->getChildByTag(AwardFlyPic::kVeilTag), nullptr) << "the first icon landed at 1.1 s";
    EXPECT_EQ(icons(), 2);
    run(0.3F);
    EXPECT_EQ(icons(), 0);
}

TEST_F(AwardFlyPicTest, TheIconPopsUpThenFliesIntoTheStoreIcon)
{
    engine::Node* bar = engine::Node::create();
    bar->setPosition(400, 700);
    hud()->addChild(bar);
    engine::Node* store = engine::Node::create();
    // The flight finds its goal by this name, below a parent that has its own offset: 400 + 50 and
    // 700 + 20 give the target (450, 720).
    store->setName("m_store");
    store->setPosition(50, 20);
    bar->addChild(store);

    AwardFlyPic::addFlyAwardAnimation("goods", {100, 100}, "no_such_picture.png", 0);
    AwardFlyPic* flying = nullptr;
    for (engine::Node* child : hud()->getChildren()) {
        if (auto* icon = dynamic_cast<AwardFlyPic*>(child)) {
            flying = icon;
        }
    }
    ASSERT_NE(flying, nullptr);
    // The icon leaves its parent on landing. This extra reference keeps it alive for the last
    // check, and the release at the end balances it.
    flying->retain();
    run(0.2F);
    EXPECT_FLOAT_EQ(flying->getIcon()->getPositionY(), 200) << "it jumps up 100 points";
    run(0.4F);
    EXPECT_EQ(flying->getTarget(), engine::Vec2(450, 720));
    run(0.5F);
    EXPECT_EQ(flying->getParent(), nullptr);
    flying->release();
}

} // namespace
} // namespace testing_popup
