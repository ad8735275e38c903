/*
 * Checks the ReceiveUtil converters, which write protobuf messages about queues, buildings,
 * alliances, players and armies into dictionaries read by string key. A test fills a message,
 * hands it to a converter with a dictionary, and compares the keys in order or single values as
 * text. Many fields are left unset on purpose, so the expected lists also show which keys are
 * written for default values. Some values are translated on the way, such as flag names, language
 * codes and portraits. One converter also changes state outside its dictionary:
 * parseAllianceMemberInfo can update the player's rank in WorldData.
 */
#include "ConverterFixture.h"

#include "model/WorldData.h"

#include "ExAllianceData.pb.h"
#include "ExBaseData.pb.h"
#include "ExLiteUser.pb.h"

namespace {

using converter_testing::ConverterTest;
using converter_testing::has;
using converter_testing::keysOf;
using converter_testing::textOf;
using Keys = std::vector<std::string>;

class CityConvertersTest : public ConverterTest {};

TEST_F(CityConvertersTest, QueueAndBuildingWriteEveryKeyInOrder)
{
    // Only the id is set, yet all ten keys are expected, with unset numbers written as "0". The id
    // appears twice, as qid and as uuid.
    ExQueue queue;
    queue.set_id(7);
    auto* queueDict = fresh();
    ReceiveUtil::parseQueue(queue, queueDict);
    EXPECT_EQ(keysOf(queueDict), (Keys{"qid", "type", "uuid", "endTime", "updateTime", "itemId", "pos", "bldType",
                                       "startTime", "isHelped"}));
    EXPECT_EQ(textOf(queueDict, "qid"), "7");
    EXPECT_EQ(textOf(queueDict, "uuid"), "7");
    EXPECT_EQ(textOf(queueDict, "endTime"), "0");
    EXPECT_EQ(textOf(queueDict, "isHelped"), "0");

    ExBuilding building;
    building.set_type(400000);
    building.set_id(3);
    // 2^32 + 5 does not fit in 32 bits. Narrowing it on the way would leave 5 instead of
    // 4294967301.
    building.set_effecttime((int64_t{1} << 32) + 5);
    auto* buildingDict = fresh();
    ReceiveUtil::parseBuildingInfo(building, buildingDict);
    EXPECT_EQ(keysOf(buildingDict), (Keys{"itemId", "uuid", "type", "pos", "level", "opType", "store", "updateTime",
                                          "refreshTime", "effectTime"}));
    EXPECT_EQ(textOf(buildingDict, "itemId"), "400000");
    EXPECT_EQ(textOf(buildingDict, "type"), "400000");
    EXPECT_EQ(textOf(buildingDict, "effectTime"), "4294967301");
}

// The converter does not clear the dictionary: "type" goes from "old" to "9", while "extra", which
// it does not write, survives. A dictionary used again therefore keeps old values under any key
// the converter skips.
TEST_F(CityConvertersTest, ConvertingReplacesWhatItWritesAndKeepsTheRest)
{
    auto* dict = fresh();
    dict->setObject(engine::String::create("old"), "type");
    dict->setObject(engine::String::create("mine"), "extra");
    ExQueue queue;
    queue.set_type(9);
    ReceiveUtil::parseQueue(queue, dict);
    EXPECT_EQ(textOf(dict, "type"), "9");
    EXPECT_EQ(textOf(dict, "extra"), "mine");
}

TEST_F(CityConvertersTest, AllianceRankTitlesKeepTheirPlaces)
{
    struct Case {
        std::vector<std::string> titles;
        Keys expected;
    };
    // An empty title writes no key but still uses up its place, so "Guard" goes to rankthree and
    // not ranktwo. Only five places exist, so "f" and "g" are dropped, and without titles no rank
    // key is written.
    const std::vector<Case> cases = {
        {{"Lord", "", "Guard"}, {"rankone", "rankthree"}},
        {{"a", "b", "c", "d", "e", "f", "g"}, {"rankone", "ranktwo", "rankthree", "rankfour", "rankfive"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ExAlliance alliance;
        for (const std::string& title : c.titles) {
            alliance.mutable_base()->add_rankname(title);
        }
        // A new dictionary for each case, because rank keys left from an earlier case would stay
        // and spoil the count.
        auto* dict = fresh();
        ReceiveUtil::parseAllianceInfo(alliance, dict);
        const Keys keys = keysOf(dict);
        // Sixteen fixed keys come before the titles, so the first case expects 18 keys in all.
        // This has to be an ASSERT: with fewer than sixteen keys, begin() + 16 below would run
        // past the end.
        ASSERT_EQ(keys.size(), 16 + c.expected.size());
        EXPECT_EQ(Keys(keys.begin() + 16, keys.end()), c.expected);
        for (const std::string& key : c.expected) {
            EXPECT_FALSE(textOf(dict, key.c_str()).empty());
        }
    }
    // The loop above only shows that the titles are not empty. This checks that the third title
    // itself is stored under rankthree.
    ExAlliance three;
    for (const char* title : {"Lord", "", "Guard"}) {
        three.mutable_base()->add_rankname(title);
    }
    auto* dict = fresh();
    ReceiveUtil::parseAllianceInfo(three, dict);
    EXPECT_EQ(textOf(dict, "rankthree"), "Guard");
}

TEST_F(CityConvertersTest, AllianceWithoutBaseReadsTheDefaults)
{
    // With no base message, the fields read from it fall back to defaults: language "en", recruit
    // "1" and an empty icon. The uid and the leader's name sit on the alliance itself and are
    // still filled in.
    ExAlliance alliance;
    alliance.set_id(12);
    alliance.set_leadername("Ann");
    auto* dict = fresh();
    ReceiveUtil::parseAllianceInfo(alliance, dict);
    EXPECT_EQ(textOf(dict, "alliancename"), "");
    EXPECT_EQ(textOf(dict, "abbr"), "");
    EXPECT_EQ(textOf(dict, "intro"), "");
    EXPECT_EQ(textOf(dict, "announce"), "");
    EXPECT_EQ(textOf(dict, "language"), "en");
    EXPECT_EQ(textOf(dict, "icon"), "");
    EXPECT_EQ(textOf(dict, "recruit"), "1");
    EXPECT_EQ(textOf(dict, "uid"), "12");
    EXPECT_EQ(textOf(dict, "learderName"), "Ann");

    // mutable_base() creates the missing part. The same dictionary is converted again, so the
    // defaults must be overwritten: icon 2 becomes a flag name, language 12 becomes "zh_CN" and
    // false becomes "0".
    alliance.mutable_base()->set_icon(2);
    alliance.mutable_base()->set_language(12);
    alliance.mutable_base()->set_recruit(false);
    ReceiveUtil::parseAllianceInfo(alliance, dict);
    EXPECT_EQ(textOf(dict, "icon"), "AllianceFlag_Blood");
    EXPECT_EQ(textOf(dict, "language"), "zh_CN");
    EXPECT_EQ(textOf(dict, "recruit"), "0");
}

TEST_F(CityConvertersTest, ApplicantAndMemberFormsOfOneUser)
{
    ExLiteUser user;
    user.set_userid("9001");
    user.set_nickname("Bob");
    user.set_pic(2);
    user.set_level(14);
    user.set_lang(3);
    user.set_alliancerank(4);
    user.set_online(true);
    user.set_pos(4503);
    user.set_citylv(8);

    auto* applicant = fresh();
    ReceiveUtil::parsePlayerInfo(user, applicant);
    EXPECT_EQ(keysOf(applicant),
              (Keys{"uid", "name", "pic", "level", "power", "lastUpdateTime", "regCountry", "rank", "online"}));
    EXPECT_EQ(textOf(applicant, "pic"), "portrait024");
    // The value under regCountry is the user's lang, 3.
    EXPECT_EQ(textOf(applicant, "regCountry"), "3");
    EXPECT_EQ(textOf(applicant, "online"), "1");

    auto* member = fresh();
    ReceiveUtil::parseAllianceMemberInfo(user, member);
    EXPECT_EQ(keysOf(member),
              (Keys{"rank", "name", "pic", "power", "uid", "online", "mainCityLv", "offLineTime", "pointId"}));
    // The city level comes from citylv, 8, and not from the user's level, 14, for which the member
    // form has no key. The position is passed on unchanged as pointId.
    EXPECT_EQ(textOf(member, "mainCityLv"), "8");
    EXPECT_EQ(textOf(member, "pointId"), "4503");
}

// The dictionaries are thrown away here, as only the side effect on the player matters. The
// player's name must be known before members are converted, or the rank is not picked up.
TEST_F(CityConvertersTest, TheMemberOfThePlayersNameSetsThePlayersRank)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.name = "Bob";
    player.alliance.rank = 1;
    ExLiteUser user;
    user.set_alliancerank(4);

    // The comparison is case-sensitive, so "bob" leaves the rank at 1.
    user.set_nickname("bob");
    ReceiveUtil::parseAllianceMemberInfo(user, fresh());
    EXPECT_EQ(player.alliance.rank, 1);

    user.set_nickname("Bob");
    // The user id plays no part in the match: with a foreign id the equal name alone raises the
    // rank to 4.
    user.set_userid("another id");
    ReceiveUtil::parseAllianceMemberInfo(user, fresh());
    EXPECT_EQ(player.alliance.rank, 4);
}

TEST_F(CityConvertersTest, TrapsUseTheKeysOfTroops)
{
    ExArmy army;
    army.set_id(100101);
    army.set_free(20);
    // The wounded count has no key in the troop form, so this value does not show up in the list
    // below.
    army.set_hurt(5);
    auto* troops = fresh();
    ReceiveUtil::parseArmyInfo(army, troops);
    EXPECT_EQ(keysOf(troops), (Keys{"id", "free", "march", "level", "train"}));
    EXPECT_EQ(textOf(troops, "free"), "20");

    ExWall wall;
    wall.set_id(200101);
    wall.set_count(30);
    // For traps, count is written as free and build as train. There is no march or level key, so
    // code that reads both forms must cope without them.
    wall.set_build(5);
    auto* traps = fresh();
    ReceiveUtil::parseFortInfo(wall, traps);
    EXPECT_EQ(keysOf(traps), (Keys{"id", "free", "train"}));
    EXPECT_EQ(textOf(traps, "free"), "30");
    EXPECT_EQ(textOf(traps, "train"), "5");
    EXPECT_FALSE(has(traps, "march"));
}

} // namespace
