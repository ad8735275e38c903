// The lord's level-up, as the veteran lives it on the sandbox: back at level 9 with the reward of level 9 still
// owed, the lord gains the experience the level needs; the sandbox raises the lord to level 10 and pushes it, and
// the level-up dialog greets the new level with its gains (three talent points, two more stamina) and the rewards
// of the level row. A tap outside the panel collects: one 1049 of type 21 with the level the login gave, and the
// dialog goes. Nothing follows, since no further level is owed.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/player/UserUpgradeWindow.h"

#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/text/LabelBMFont.h"

#include <string>
#include <vector>

namespace journey {
namespace {

constexpr int32_t kLevelBefore = 9;
/// The experience level 9 needs ("exp" of its row in "player_level").
constexpr int32_t kLevelNineExperience = 8100;

class SocialJourney : public CityTapsJourney {
protected:
    SocialJourney() : CityTapsJourney("veteran", "Lorelei") {}

    static std::string textOf(engine::Node* node)
    {
        if (auto* label = dynamic_cast<RVLabel*>(node)) {
            return label->getString();
        }
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) {
            return label->getString();
        }
        return "<none>";
    }

    UserUpgradeWindow* levelUp() { return dynamic_cast<UserUpgradeWindow*>(player().find("UserUpgradeWindow")); }

    /// Takes the lord back to level 9 with its reward owed, and signs in again so that the login says so.
    void backToLevelNine()
    {
        const std::string uid = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& world) {
            if (sandbox::Player* p = world.player(uid)) {
                p->level = kLevelBefore;
                p->levelUp = kLevelBefore;
                p->exp = 0;
            }
        });
        restart();
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    size_t collects() { return server().count<DcePlayerModify>(PlayerOp::CollectLevelUpReward); }
};

TEST_F(SocialJourney, ReachingLevelTenShowsItsGainsAndATapOutsideCollectsOnce)
{
    enterCity();
    backToLevelNine();
    ASSERT_EQ(WorldData::shared()->playerInfo.level, kLevelBefore);
    ASSERT_EQ(WorldData::shared()->lordInfo.levelUpRewardLevel, kLevelBefore);
    EXPECT_EQ(levelUp(), nullptr);

    const std::string uid = WorldData::shared()->playerInfo.uid;
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = world.player(uid)) {
            p->exp = kLevelNineExperience + 40;
        }
    });
    ASSERT_TRUE(player().runUntil([this] { return levelUp() != nullptr; }, kUntilCitySeconds))
        << "the dialog greets the new level";
    player().wait(1);
    UserUpgradeWindow* window = levelUp();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WorldData::shared()->playerInfo.level, 10);
    EXPECT_EQ(textOf(player().find("UserUpgradeWindow/m_lvLabel")), "10");
    EXPECT_EQ(textOf(player().find("UserUpgradeWindow/m_skillNumLabel")), "3") << "talent points 8 → 11";
    EXPECT_EQ(textOf(player().find("UserUpgradeWindow/m_powNumLabel")), "2") << "stamina limit 118 → 120";
    EXPECT_EQ(window->rewardIds(), (std::vector<std::string>{"200401", "200300", "200310"}))
        << "the rewards of the level left, from its row's item_show";
    EXPECT_EQ(window->gridCellCount(), 3u);
    player().saveScreenshot((scratch() / "level-up.png").string());
    EXPECT_EQ(collects(), 0u) << "nothing is collected before the player acts";

    player().tapAt(engine::Vec2(12, 12));
    ASSERT_TRUE(player().runUntil([this] { return collects() >= 1; }, kReplySeconds));
    player().wait(3);
    EXPECT_EQ(collects(), 1u) << "exactly one collect";
    const auto request = server().last<DcePlayerModify>(PlayerOp::CollectLevelUpReward);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->level(), kLevelBefore) << "the level-reward level of the login";
    EXPECT_EQ(levelUp(), nullptr) << "the dialog went";
    EXPECT_EQ(WorldData::shared()->lordInfo.levelUpRewardLevel, 10) << "the reply raised the reward level";
    int32_t owedOnServer = 0;
    server().withWorld([&](sandbox::World& world) {
        if (const sandbox::Player* p = world.player(uid)) {
            owedOnServer = p->levelUp;
        }
    });
    EXPECT_EQ(owedOnServer, 10);
    player().wait(2);
    EXPECT_EQ(levelUp(), nullptr) << "no further level is owed, so no second dialog";
}

} // namespace
} // namespace journey
