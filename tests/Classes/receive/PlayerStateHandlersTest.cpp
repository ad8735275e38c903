// The handlers of the player's state: the login dictionary built from a snapshot, profiles and power, the player
// push, the user data sync and the world push, fed through the dispatcher as the connection hands frames over.
#include "../model/ModelFixture.h"
#include "../net/NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "event/DataManager.h"
#include "model/WorldData.h"
#include "receive/InitDataParse.h"
#include "receive/PushPlayerState.h"
#include "view/hud/UIMainScence.h"

#include "DcePower.pb.h"
#include "DseGetUserInfo.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerPush.pb.h"
#include "DsePower.pb.h"
#include "DseSynUserData.pb.h"
#include "DseWorldPush.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"

#include <arpa/inet.h>

#include <cstring>
#include <map>

namespace {

using model_testing::dict;

// Hands a message to the dispatcher without a socket. The index selects the waiting callback of a
// request, and pushes use the default 0. Partial serialisation lets a test fill in just the fields
// it needs, even if required ones are unset.
template <class M>
void deliver(const M& message, int index = 0)
{
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

/// The ids of the request frames waiting in the connection's send buffer.
std::vector<uint16_t> queuedRequestIds()
{
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    std::vector<uint16_t> ids;
    // Each frame starts with a two-byte length and a two-byte id in network byte order. The length
    // does not count its own two bytes, so a length of 6 moves on by 8. The loop ends when fewer
    // than 8 bytes are left.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint16_t length = 0;
        uint16_t id = 0;
        // Frames can start at any offset, so the values are copied out rather than read through a
        // cast pointer that might be misaligned.
        std::memcpy(&length, bytes.data() + at, 2);
        std::memcpy(&id, bytes.data() + at + 2, 2);
        ids.push_back(ntohs(id));
        at += 2 + ntohs(length);
    }
    return ids;
}

// Tests run in the city scene unless they choose another, because the player push is ignored while
// the loading scene is current. Notifications are counted through observers that TearDown takes
// off again.
class PlayerStateHandlers : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        NetManager::getInstance();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);
    }

    void TearDown() override
    {
        // The observers point into m_counts, which dies with the fixture. One left registered
        // would write to freed memory at the next notification in a later test.
        for (auto& [name, n] : m_counts) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&n, name);
        }
        // A delivered snapshot leaves its parser running after the dispatch returns, so it is
        // stopped here before the next test starts.
        InitDataParse::cancelRunning();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
        ModelTest::TearDown();
    }

    // Starts counting a notification and returns the live counter, so it has to be called before
    // the delivery to be counted. The counter's address serves both as the observer's identity and
    // as the captured target. A std::map never moves its entries, so the address stays valid when
    // further names are added.
    int& count(const std::string& name)
    {
        int& n = m_counts[name];
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            &n, [&n](engine::Ref*) { ++n; }, name);
        return n;
    }

    WorldData& world() { return *WorldData::shared(); }

private:
    std::map<std::string, int> m_counts;
};

TEST_F(PlayerStateHandlers, TheLoginDictionaryHoldsTheSnapshotsGroups)
{
    // A research finds its row by id plus level: 750100 at level 1 reads row 750101, and 750200 at
    // level 2 reads row 750202. The first row gives its first value, 5, to both 200 and 201, and
    // the second adds 4 to 200. That makes 9 for effect 200 and 5 for effect 201; the 9 in para2
    // is not used.
    loadTable(R"(<Group name="research">
                   <r id="750101" para1="200|201" para2="5|9"/>
                   <r id="750202" para1="200" para2="4"/>
                 </Group>)");
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
    DseInit snapshot;
    snapshot.set_userid("100200");
    snapshot.set_srvtime(1700000000);
    // This is 4294967301. The dictionary keeps its low 32 bits, which is why 5 is expected below.
    snapshot.set_paytotal((int64_t{1} << 32) + 5);
    // The speed comes back as the second part of monster_interval, "1;4".
    snapshot.mutable_energy()->set_speed(4);
    for (auto [id, level, running] : {std::tuple{750100, 1, 0}, {750200, 2, 0}, {750300, 1, 99}}) {
        ExScience& science = *snapshot.add_science();
        science.set_id(id);
        science.set_level(level);
        science.set_updatetime(running);
    }
    snapshot.add_wall()->set_id(0);
    snapshot.add_wall()->set_id(2001);
    snapshot.mutable_userworld()->mutable_city()->set_firetime(1234);
    snapshot.add_march()->set_id(3);
    for (int i = 0; i < 6; ++i) {
        snapshot.add_threedays()->set_endtm(500);
    }

    deliver(snapshot);
    // The parser is still registered after the dispatch, so its dictionary can be read here. It
    // belongs to the parser and is not released by the test.
    InitDataParse* parser = InitDataParse::getRunning();
    ASSERT_NE(parser, nullptr);
    const engine::Dictionary* d = parser->getLoginDictionary();
    const auto* user = d->objectAs<engine::Dictionary>("user");
    EXPECT_EQ(user->valueForKey("payTotal").getString(), "5");
    EXPECT_EQ(user->valueForKey("uid").getString(), "100200");
    const auto* effects = d->objectAs<engine::Dictionary>("effect");
    EXPECT_EQ(effects->valueForKey("200").getString(), "9") << "5 and 4 add up; a running research adds nothing";
    EXPECT_EQ(effects->valueForKey("201").getString(), "5") << "every id of a row gets its first value";
    // All three researches are listed, including the running one, which is kept out of the effects
    // alone.
    EXPECT_EQ(d->objectAs<engine::Array>("scienceStatus")->count(), 3u);
    EXPECT_EQ(d->objectAs<engine::Array>("fort")->count(), 1u) << "a wall of id 0 is left out";
    const auto* worldDict = d->objectAs<engine::Dictionary>("world");
    EXPECT_EQ(worldDict->valueForKey("ft").getString(), "1234");
    EXPECT_EQ(worldDict->objectAs<engine::Array>("m")->count(), 1u);
    EXPECT_EQ(d->objectAs<engine::Dictionary>("dataConfig")->valueForKey("monster_interval").getString(), "1;4");
    EXPECT_EQ(d->objectAs<engine::Dictionary>("lord")->valueForKey("levelUp").getString(), "1");
    EXPECT_EQ(d->objectAs<engine::Dictionary>("threeday")->count(), 1u) << "six goals are no event";
    // The snapshot set neither an alliance nor a head picture, and such groups are left out
    // instead of being added empty.
    EXPECT_EQ(d->objectForKey("alliance"), nullptr);
    EXPECT_EQ(d->objectForKey("headpic"), nullptr);

    // Steps 0 to 41 ran within the dispatch: the clock and the completion are in.
    EXPECT_EQ(world().syncServerTime, 1700000000);
    EXPECT_TRUE(world().isInitFinished);
    EXPECT_DOUBLE_EQ(world().worldConfig.fireEndTime, 1234.0);
}

TEST_F(PlayerStateHandlers, AProfileGoesToItsCallbackAndThePowerToTheOwnRecord)
{
    int& profiles = count("msg_union_open_player_info");
    int& powers = count("msg_collect_soldier_add_power");
    std::vector<std::string> seen;
    // Turns whatever the callback receives into a short text, so that the number, order and
    // content of the calls can be compared at once. The error code is looked for first, because an
    // error dictionary need not hold a name.
    auto remember = [&seen](engine::Ref* object) {
        const auto* profile = dynamic_cast<engine::Dictionary*>(object);
        if (!profile) {
            seen.push_back("none");
        } else if (profile->objectForKey("errorCode")) {
            seen.push_back("error " + profile->valueForKey("errorCode").getString());
        } else {
            seen.push_back(profile->valueForKey("name").getString() + " of " +
                           profile->valueForKey("serverId").getString());
        }
    };
    // Sends a request and returns the index its answer must carry. The sequence is read before
    // sending, while it still is the number this request will get, and the callback is set before
    // sending so that it belongs to this request. The kind of request does not matter: a power
    // request is sent, yet a profile answers it, since the match is made by index.
    auto ask = [&remember] {
        const int index = NetManager::getInstance()->getNextSequence();
        NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(nullptr, remember, nullptr));
        NetManager::getInstance()->SendMessage(kMessageId<DcePower>, DcePower(), true);
        return index;
    };
    const int first = ask();
    const int second = ask();

    DseGetUserInfo profile;
    profile.set_userid("42");
    profile.set_name("Brom");
    // The value is above 2147483647, the largest signed 32-bit number, so a narrowing on the way
    // would change the text.
    profile.set_region(int64_t{3'000'000'000});
    deliver(profile, first);
    // The first delivery used up the callback, so the repeat must not add a second entry to seen.
    deliver(profile, first);
    EXPECT_EQ(seen, (std::vector<std::string>{"Brom of 3000000000"}))
        << "the callback runs once, for its own index, and a server beyond 32 bits keeps all its digits";
    DseGetUserInfo failed;
    // User id "0" stands for no player. The name is set as well, to show that it does not reach
    // the callback as a profile.
    failed.set_userid("0");
    failed.set_name("Nobody");
    deliver(failed, second);
    EXPECT_EQ(seen, (std::vector<std::string>{"Brom of 3000000000", "error 0"}))
        << "a profile of no player is an error alone";
    // Three profiles were delivered: the first, its repeat and the failed one. Each raised both
    // notifications, even where no callback was waiting or the profile was an error.
    EXPECT_EQ(profiles, 3);
    EXPECT_EQ(powers, 3);

    // A value other than 0 is needed beforehand, or the clearing by the reply would not show.
    world().playerInfo.equipPower = 40;
    DsePower power;
    power.set_power(int64_t{5'000'000'000});
    power.set_armypower(12);
    deliver(power);
    EXPECT_DOUBLE_EQ(world().playerInfo.totalPower, 5e9);
    EXPECT_DOUBLE_EQ(world().playerInfo.armyPower, 12.0);
    EXPECT_DOUBLE_EQ(world().playerInfo.equipPower, 0.0) << "a reply without it clears the equipment's share";
    EXPECT_EQ(powers, 4);
}

TEST_F(PlayerStateHandlers, ThePlayerPushTakesEffectsAndLevelsOutsideTheLoadingScene)
{
    int& levelUps = count("PlayerLevelup");
    int& resources = count("city_resources_update");
    world().playerInfo.level = 5;
    DsePlayerPush push;
    push.set_level(6);
    push.set_exp(40);
    push.set_maxexp(90);
    push.mutable_energy()->set_maxenergy(120);
    // Id 7 comes twice and the later value replaces the earlier one. The result is 7 with 3 and 9
    // with 2, not a sum of 4.
    for (auto [id, value] : {std::pair{7, 1}, {7, 3}, {9, 2}}) {
        ExEffect& effect = *push.add_effect();
        effect.set_id(id);
        effect.set_val(value);
    }

    // The same push is delivered in both scenes. In the loading scene it must leave level and
    // effects alone, so the values found after the second delivery come from the city scene.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
    deliver(push);
    EXPECT_EQ(world().playerInfo.level, 5);
    EXPECT_TRUE(world().serverEffects.empty());

    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);
    deliver(push);
    EXPECT_EQ(world().playerInfo.level, 6);
    EXPECT_EQ(world().playerInfo.exp, 40);
    EXPECT_EQ(world().serverEffects, (std::map<int32_t, int32_t>{{7, 3}, {9, 2}}));
    EXPECT_EQ(world().worldConfig.staminaMax, 120);
    // Both counters cover two deliveries and stand at 1, so the one in the loading scene raised
    // neither notification.
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(resources, 1) << "the push always ends with the resource notice";

    push.set_level(1);
    deliver(push);
    EXPECT_EQ(world().playerInfo.level, 1);
    EXPECT_EQ(levelUps, 1) << "a fall to level 1 announces nothing";
}

TEST_F(PlayerStateHandlers, ARequestedSyncRefreshesGoldAndAnsweredItsCallback)
{
    world().playerInfo.gold = 77;
    DseSynUserData sync;
    sync.set_type(1);
    // The first amount is wood and the sixth is gold, so this sync carries 100 wood and a gold of
    // 0.
    for (int64_t amount : {100, 200, 300, 400, 500, 0}) {
        sync.add_res(amount);
    }
    ExArmy& army = *sync.add_army();
    army.set_id(1001);
    army.set_cure(5);
    engine::Dictionary* answered = nullptr;
    const int index = NetManager::getInstance()->getNextSequence();
    NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(
        nullptr,
        [&answered](engine::Ref* object) {
            // The dictionary is read after the delivery has returned, so the callback retains it
            // to keep it alive. The release further down balances this.
            answered = dynamic_cast<engine::Dictionary*>(object);
            answered->retain();
        },
        nullptr));
    NetManager::getInstance()->SendMessage(kMessageId<DcePower>, DcePower(), true);
    deliver(sync, index);

    EXPECT_EQ(world().playerInfo.gold, 77) << "a gold of 0 is not taken";
    EXPECT_EQ(world().resources.wood, 100);
    ASSERT_NE(answered, nullptr);
    // A gold of 0 is left out of the answer altogether instead of being passed on as "0".
    EXPECT_EQ(answered->objectForKey("gold"), nullptr);
    const auto* hospital = answered->objectAs<engine::Array>("hospital");
    ASSERT_NE(hospital, nullptr);
    const auto* entry = hospital->objectAt<engine::Dictionary>(0);
    // An army entry with just a cure count still gives a full hospital entry, with the missing
    // dead count written as "0".
    EXPECT_EQ(entry->valueForKey("dead").getString(), "0");
    EXPECT_EQ(entry->valueForKey("heal").getString(), "5");
    answered->release();

    // A push for another player changes nothing.
    world().playerInfo.uid = "me";
    // Type 2 is checked against the player's own uid, so the wood of 999 is ignored for someone
    // else and taken once the id is "me". The type 1 sync above carried no user id and was taken.
    sync.set_type(2);
    sync.set_userid("someone else");
    sync.set_res(0, 999);
    deliver(sync);
    EXPECT_EQ(world().resources.wood, 100);
    sync.set_userid("me");
    sync.mutable_userworld()->mutable_city()->set_citylv(3);
    sync.mutable_userworld()->mutable_city()->set_citydefvalue(640);
    deliver(sync);
    EXPECT_EQ(world().resources.wood, 999);
    EXPECT_EQ(world().worldConfig.cityDefenceValue, 640);
}

TEST_F(PlayerStateHandlers, ASyncsGoldOfZeroIsThePlayersOnceTheHudIsUpAndTellsNothingBefore)
{
    // The resource list hands its gold to the HUD, which takes it as the player's: a player who spent the last gold
    // sees 0. Before the HUD, only the sync itself keeps the gold, and it keeps none of 0.
    struct Case {
        bool hud;
        int64_t gold;
        int32_t expected;
    };
    // Each case gives whether the HUD is up, the gold sent and the gold expected. A gold of 0
    // replaces the 77 when the HUD is up and leaves it when not, while 640 is taken either way.
    for (const Case c : {Case{true, 0, 0}, Case{true, 640, 640}, Case{false, 0, 77}, Case{false, 640, 640}}) {
        if (c.hud) {
            UIMainScence::creatInstance();
            ASSERT_NE(UIMainScence::getInstance(), nullptr);
        }
        // The HUD object and this flag are separate state, so each round sets both to match the
        // case.
        world().isMainUiCreated = c.hud;
        // Reset in every round, because the world is shared by all four and an earlier result
        // would otherwise carry over.
        world().playerInfo.gold = 77;
        DseSynUserData sync;
        sync.set_type(1);
        for (int64_t amount : {int64_t{100}, int64_t{200}, int64_t{300}, int64_t{400}, int64_t{500}, c.gold}) {
            sync.add_res(amount);
        }
        deliver(sync);
        EXPECT_EQ(world().resources.wood, 100);
        EXPECT_EQ(world().playerInfo.gold, c.expected) << "HUD " << c.hud << ", gold " << c.gold;
        // Removes the HUD built in this round, so that the last two cases really run without one.
        UIMainScence::purgeData();
    }
}

TEST_F(PlayerStateHandlers, WorldPushesOfAnotherKingdomAreDroppedAndAStaminaOfZeroCounts)
{
    int& stamina = count("msg_currentStamine");
    world().playerInfo.viewServerId = 4;
    DseWorldPush push;
    push.set_type(61);
    // Setting 0 explicitly marks the field as present, which is what separates a stamina of 0 from
    // a push that carries none.
    push.mutable_energy()->set_energy(0);
    push.mutable_energy()->set_maxenergy(150);

    // The player views server 4, so a push for server 5 is dropped whole: no notification, and the
    // maximum stays 0.
    push.set_serverid(5);
    deliver(push);
    EXPECT_EQ(stamina, 0);
    EXPECT_EQ(world().worldConfig.staminaMax, 0);

    // A server id of 0 is accepted although the player views server 4, so 0 does not count as
    // another kingdom.
    push.set_serverid(0);
    deliver(push);
    EXPECT_EQ(stamina, 1);
    EXPECT_EQ(world().worldConfig.staminaMax, 150);

    push.mutable_energy()->clear_energy();
    deliver(push);
    EXPECT_EQ(stamina, 1) << "a push without a stamina value changes nothing";

    // The new maximum of 90 and the time 1234 come along with the negative stamina to show that
    // the whole energy part is refused. The maximum therefore stays at 150 from the earlier push.
    push.mutable_energy()->set_energy(-3);
    push.mutable_energy()->set_maxenergy(90);
    push.mutable_energy()->set_lastenergytime(1234);
    deliver(push);
    EXPECT_EQ(stamina, 1) << "nor does one below 0";
    EXPECT_EQ(WorldNewManager::getInstance()->stamina, 0);
    EXPECT_NE(WorldNewManager::getInstance()->staminaTime, 1234);
    EXPECT_EQ(world().worldConfig.staminaMax, 150);
}

TEST_F(PlayerStateHandlers, MarchBattlesAskForThePowerOnceEachPush)
{
    // The send buffer belongs to a singleton and may already hold frames, so the test compares
    // with the count at the start.
    const size_t before = queuedRequestIds().size();
    DseWorldPush win;
    // Two marches in one push still ask for the power once. With one request for the win, one for
    // the loss of type 6 and none for type 4, two new frames are expected.
    win.set_type(5);
    win.add_march()->set_id(1);
    win.add_march()->set_id(2);
    deliver(win);
    DseWorldPush loss;
    loss.set_type(6);
    deliver(loss);
    DseWorldPush other;
    other.set_type(4);
    deliver(other);
    const std::vector<uint16_t> ids = queuedRequestIds();
    ASSERT_EQ(ids.size(), before + 2);
    EXPECT_EQ(ids.at(before), kMessageId<DcePower>);
    EXPECT_EQ(ids.at(before + 1), kMessageId<DcePower>);
}

TEST_F(PlayerStateHandlers, AnAttackNeedsBothValuesAndALevelPushKeepsTheStaminaWhenAbsent)
{
    // Without "ft" the defence value of 300 is not taken either, and it stays at 0 until a push
    // carries both.
    PushBeenAttacked::handleResponse(dict({{"cityDefValue", "300"}}));
    EXPECT_EQ(world().worldConfig.cityDefenceValue, 0);
    // Set to something other than 0, so that the "0" in the next push visibly overwrites it.
    world().worldConfig.fireEndTime = 99;
    PushBeenAttacked::handleResponse(dict({{"cityDefValue", "300"}, {"ft", "0"}}));
    EXPECT_EQ(world().worldConfig.cityDefenceValue, 300);
    EXPECT_DOUBLE_EQ(world().worldConfig.fireEndTime, 0.0) << "a fire that has ended";

    // The defence start is stamped on the march clock that the defence windows read, even when the
    // player state's own world clock runs hours apart from it.
    world().setsWorldsTime(1700000000, 0);
    // The march clock is put 18000 seconds ahead of the world clock. The check below allows one
    // second, so a stamp taken from the wrong clock would miss by hours.
    WorldNewManager::getInstance()->resetGlobalMarchTime(1700000000.0 + 5 * 3600);
    PushBeenAttacked::handleResponse(dict({{"cityDefValue", "280"}, {"ft", "1700020000"}}));
    EXPECT_NEAR(world().worldConfig.defenceValueTime, WorldNewManager::getTime(), 1.0);
    EXPECT_DOUBLE_EQ(world().worldConfig.fireEndTime, 1700020000.0);

    // A level push keeps the stamina when it carries none, and takes "0" as a value.
    WorldNewManager::getInstance()->stamina = 42;
    PushUserDataUpdate::handleResponse(dict({{"level", "3"}, {"exp", "10"}}));
    EXPECT_EQ(WorldNewManager::getInstance()->stamina, 42);
    PushUserDataUpdate::handleResponse(dict({{"level", "3"}, {"stamina", "0"}}));
    EXPECT_EQ(WorldNewManager::getInstance()->stamina, 0);

    // Pushes without a body change nothing and tell nothing.
    int& levelUps = count("PlayerLevelup");
    // The counters start here, after the level pushes above, so they cover just the three calls
    // without a body.
    int& resources = count("city_resources_update");
    // Level and experience get values other than 0, so that a handler resetting them on a null
    // body would be noticed.
    world().playerInfo.level = 7;
    world().playerInfo.exp = 120;
    PushUserDataUpdate::handleResponse(nullptr);
    PushResourcesData::handleResponse(nullptr);
    PushTroopInfo::handleResponse(nullptr);
    EXPECT_EQ(world().playerInfo.level, 7);
    EXPECT_EQ(world().playerInfo.exp, 120);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(resources, 0);
}

} // namespace
