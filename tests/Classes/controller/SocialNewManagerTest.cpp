// The collect site's state: a full read sets every field, an update keeps what it does not name.
#include "../model/ModelFixture.h"

#include "controller/social/SocialNewManager.h"

namespace {

using model_testing::dict;

TEST(SocialNewManager, AFullReadZeroesMissingKeysAndAnUpdateKeepsThem)
{
    SocialNewManager* mine = SocialNewManager::getInstance();
    mine->parse(dict({{"id", "4"}, {"miner", "3"}, {"mineTime", "12.9"}, {"xml_weektime", "1.5"}, {"level", "2"}}));
    EXPECT_EQ(mine->collectId, 4);
    EXPECT_EQ(mine->miners, 3);
    EXPECT_EQ(mine->mineTime, 12) << "whole seconds";
    EXPECT_EQ(mine->configuredWeekTime, 1.5);

    mine->parseSocialCollect(dict({{"level", "5"}, {"helpTime", "99"}}));
    EXPECT_EQ(mine->level, 5);
    EXPECT_EQ(mine->helpTime, 99);
    EXPECT_EQ(mine->miners, 3) << "not named, so kept";

    mine->parse(dict({{"level", "6"}}));
    EXPECT_EQ(mine->miners, 0);
    EXPECT_EQ(mine->collectId, 0);

    mine->parse(nullptr);
    mine->parseSocialCollect(nullptr);
    EXPECT_EQ(mine->level, 6);
}

} // namespace
