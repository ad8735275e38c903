/*
 * Feeds hand-built replies to a march's detail record and checks how it sorts soldiers into
 * numbered groups and which troop total it ends with. Group 1 gathers the leaders' soldiers of all
 * members, and the other soldiers go into groups from 2 on, one per member in list order. The
 * reply's own soldiers and total count only in some cases, depending on whether its uid is among
 * the members and whether a member is a monster.
 */
#include "scene/world/MarchDetailInfo.h"
#include "../../model/RecordFixture.h"

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

class MarchDetailInfoTest : public RecordTest {
protected:
    // Counts are passed as text, as the record has to parse them. Without a leader argument the
    // key is left out altogether, rather than set to a false value.
    static engine::Dictionary* soldier(const char* army, const char* count, const char* leader = nullptr)
    {
        auto* result = dict({{"armyId", army}, {"count", count}});
        if (leader) {
            result->setObject(engine::String::create(leader), "leader");
        }
        return result;
    }
    static engine::Dictionary* member(std::initializer_list<std::pair<const char*, std::string>> fields,
                                      engine::Array* soldiers)
    {
        auto* result = dict(fields);
        result->setObject(soldiers, "soldiers");
        return result;
    }
};

TEST_F(MarchDetailInfoTest, AnEmptyDictionaryKeepsTheFieldsAndEmptiesTheGroups)
{
    MarchDetailInfo info;
    EXPECT_EQ(info.marchType, 1);
    info.setInfo(dict({{"uid", "u1"}, {"level", "12"}, {"totalTroops", "40"}}));
    // Filled by hand, so that the next call has something to empty or to keep: the groups are
    // rebuilt on each non-null reply, while generals stay when the reply names none.
    info.soldierGroups[5].push_back({});
    info.generals.push_back({"g", 3});
    info.setInfo(dict({}));
    EXPECT_EQ(info.uid, "u1");
    EXPECT_EQ(info.level, "12");
    EXPECT_EQ(info.totalTroops, 40);
    EXPECT_EQ(info.generals.size(), 1u);
    EXPECT_TRUE(info.soldierGroups.empty());
    // A null dictionary changes nothing at all, where an empty one would empty the groups again.
    info.soldierGroups[5].push_back({});
    info.setInfo(nullptr);
    EXPECT_EQ(info.uid, "u1");
    EXPECT_EQ(info.totalTroops, 40);
    EXPECT_EQ(info.generals.size(), 1u);
    // Counted before it is indexed, since operator[] would create a missing group and hide its
    // loss.
    ASSERT_EQ(info.soldierGroups.count(5), 1u);
    EXPECT_EQ(info.soldierGroups[5].size(), 1u);
}

TEST_F(MarchDetailInfoTest, OwnSoldiersFormTheNextGroupWithoutMembers)
{
    MarchDetailInfo info;
    info.totalTroops = 9;
    auto* source = dict({{"name", "Ada"}});
    // The bare string among the soldiers is no dictionary and is skipped, so the group ends up
    // with two entries, not three.
    source->setObject(list({soldier("1", "30"), engine::String::create("x"), soldier("2", "5")}), "soldiers");
    info.setInfo(source);
    ASSERT_EQ(info.soldierGroups.count(2), 1u);
    EXPECT_EQ(info.soldierGroups[2].size(), 2u);
    EXPECT_EQ(info.soldierGroups[2][0].ownerName, "Ada");
    // The 35 own soldiers are not added up; without a total in the reply the earlier 9 stays.
    EXPECT_EQ(info.totalTroops, 9);
}

TEST_F(MarchDetailInfoTest, MembersGroupTheirSoldiersAndSumTheTroops)
{
    MarchDetailInfo info;
    auto* source = dict({{"uid", "B"}, {"totalTroops", "999"}});
    source->setObject(
        list({member({{"uid", "A"}, {"name", "Ann"}}, list({soldier("1", "10", "true"), soldier("2", "4")})),
              member({{"uid", "B"}, {"name", "Bob"}}, list({soldier("3", "6", "1"), soldier("1", "7")}))}),
        "members");
    source->setObject(list({soldier("4", "100")}), "soldiers");
    auto* general = dict({{"genId", "g7"}, {"level", "12"}});
    source->setObject(list({general}), "generals");
    info.setInfo(source);
    // The sum of the members' soldiers, 10 + 4 + 6 + 7, replaces the 999 of the reply. The 100 own
    // soldiers are left out because uid B is already among the members.
    EXPECT_EQ(info.totalTroops, 27);
    ASSERT_EQ(info.soldierGroups.size(), 3u);
    // One leader's soldier from each member: "true" and "1" both mark a leader. What is left of
    // Ann's goes to group 2 and of Bob's to group 3.
    EXPECT_EQ(info.soldierGroups[1].size(), 2u);
    EXPECT_TRUE(info.soldierGroups[1][0].isLeader);
    EXPECT_EQ(info.soldierGroups[2][0].ownerName, "Ann");
    EXPECT_EQ(info.soldierGroups[3][0].ownerName, "Bob");
    ASSERT_EQ(info.generals.size(), 1u);
    EXPECT_EQ(info.generals[0].level, 12);
}

TEST_F(MarchDetailInfoTest, StrangersAndMonstersDecideWhetherTheOwnSoldiersCount)
{
    MarchDetailInfo strangers;
    auto* source = dict({{"uid", "C"}, {"name", "Cid"}, {"totalTroops", "50"}});
    source->setObject(list({member({{"uid", "A"}}, list({soldier("1", "10")})), member({{"uid", "B"}}, list({}))}),
                      "members");
    source->setObject(list({soldier("2", "3")}), "soldiers");
    strangers.setInfo(source);
    // With uid C not among the members, the reply's 50 stands, although the soldiers listed come
    // to 13.
    EXPECT_EQ(strangers.totalTroops, 50);
    EXPECT_EQ(strangers.soldierGroups[2].size(), 1u);
    // Member B has no soldiers but still uses up number 3, so the own soldiers land in group 4.
    EXPECT_EQ(strangers.soldierGroups.count(3), 0u);
    ASSERT_EQ(strangers.soldierGroups[4].size(), 1u);
    EXPECT_EQ(strangers.soldierGroups[4][0].ownerName, "Cid");

    MarchDetailInfo monster;
    auto* attacked = dict({{"uid", "C"}, {"totalTroops", "50"}});
    attacked->setObject(list({member({{"uid", "M"}, {"monsterId", "m1"}}, list({soldier("1", "8")}))}), "members");
    attacked->setObject(list({soldier("2", "3")}), "soldiers");
    monster.setInfo(attacked);
    // A member with a monsterId turns this round: its 8 soldiers are the total, and the own
    // soldiers form no group even though uid C is not a member.
    EXPECT_EQ(monster.totalTroops, 8);
    EXPECT_EQ(monster.soldierGroups.size(), 1u);
    EXPECT_EQ(monster.soldierGroups[2][0].monsterId, "m1");
}

} // namespace
