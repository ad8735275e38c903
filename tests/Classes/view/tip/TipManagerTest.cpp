// The tip records: what a record holds, the first record of a node winning, and lookups that leave no trace.
#include "view/tip/TipManager.h"

#include "engine/base/String.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

// The second call for the same button uses the form without a container and must change nothing,
// neither the text nor the type. The type is handed over as a number but kept as text, hence the
// "3".
TEST(TipManagerTest, ARecordHoldsItsNodeTextContainerAndTypeAndTheFirstOneStays)
{
    TipManager tips;
    EXPECT_EQ(TipManager::getInstance(), &tips);
    engine::Node* button = engine::Node::create();
    engine::Node* holder = engine::Node::create();

    tips.addAutoTip(button, "Tap to build", holder, 3);
    tips.addAutoTip(button, "Ignored", 4);
    ASSERT_TRUE(tips.isAddAutoTip(button));
    engine::Dictionary* record = tips.getAutoObjByKey(button);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->objectForKey(TipManager::kTargetKey), button);
    EXPECT_EQ(record->objectForKey(TipManager::kContainerKey), holder);
    EXPECT_EQ(dynamic_cast<engine::String*>(record->objectForKey(TipManager::kMessageKey))->getString(),
              "Tap to build");
    EXPECT_EQ(dynamic_cast<engine::String*>(record->objectForKey(TipManager::kTypeKey))->getString(), "3");

    tips.delAutoTip(button);
    EXPECT_FALSE(tips.isAddAutoTip(button));
}

// A lookup must not put an empty record in place: since the first record of a node wins, that
// would block the real tip added afterwards. A tip added without a container yields null for that
// key.
TEST(TipManagerTest, ALookupOfANodeWithoutTipLeavesItFreeToGetOne)
{
    TipManager tips;
    engine::Node* button = engine::Node::create();
    EXPECT_EQ(tips.getAutoObjByKey(button), nullptr);
    EXPECT_FALSE(tips.isAddAutoTip(button));
    tips.addAutoTip(button, "Tap to train", 1);
    ASSERT_NE(tips.getAutoObjByKey(button), nullptr);
    EXPECT_EQ(tips.getAutoObjByKey(button)->objectForKey(TipManager::kContainerKey), nullptr);
}

// The inner block ends the manager's life. The instance is the living manager itself, so asking
// afterwards gives null and makes no new one.
TEST(TipManagerTest, TheInstanceGoesWithTheManager)
{
    {
        TipManager tips;
    }
    EXPECT_EQ(TipManager::getInstance(), nullptr);
}

} // namespace
