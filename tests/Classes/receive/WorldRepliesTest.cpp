// The world operation replies, the kingdom list and the world point reply, fed through the dispatcher.
#include "WorldReplyFixture.h"

#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/TroopRewardController.h"
#include "host/gallery/BareWorldScene.h"
#include "model/ToolDataInfo.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"

#include "DceLogout.pb.h"
#include "DseRegionLst.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "RequestOperations.h"

#include "engine/base/Integer.h"
#include "engine/io/UserDefault.h"

namespace world_testing {
namespace {

// Leaves every optional field but the type and the code unset, so a test sees what a handler does
// with a bare reply. Zero in ret is success; the refusal tests pass some other number.
DseWorldOpt reply(int type, int ret = 0)
{
    DseWorldOpt m;
    m.set_type(type);
    m.set_ret(ret);
    return m;
}

// Appends to the message, so repeated calls build the list in the order the handler will read it.
// The message owns the returned march; the pointer is only for filling in further fields and must
// not outlive the message or a clearing of its list.
ExWorldMarch* addMarch(DseWorldOpt& m, int id, int matchGroup = 0)
{
    ExWorldMarch* march = m.add_march();
    march->set_id(id);
    march->set_matchgroup(matchGroup);
    march->set_marchtype(MarchType::Gather);
    march->mutable_user()->set_nickname("Brom");
    return march;
}

// For values stored as Integer objects, where textOf reads through valueForKey. A null dictionary
// or a failed lookup gives -999, which no expectation here uses, so a missing value shows up as a
// failed comparison and not as a crash.
int integerObject(const engine::Dictionary* d, const char* key)
{
    const auto* value = d ? d->objectAs<engine::Integer>(key) : nullptr;
    return value ? value->getValue() : -999;
}

class WorldReplies : public WorldReplyTest {};

// The fixture sets the viewed kingdom to 7. Replies marked 0 or 7 reach the handler and those
// marked 8 are dropped, whatever their code. The code alone does not stop a search result: 10000
// is still posted together with its grid.
TEST_F(WorldReplies, OnlyTheShownKingdomOrNoneGetsThrough)
{
    struct Case {
        int32_t serverId;
        int32_t ret;
        bool handled;
    };
    for (const Case c : {Case{0, 0, true}, Case{kKingdom, 0, true}, Case{kKingdom + 1, 0, false},
                         Case{kKingdom + 1, 5, false}, Case{0, 10000, true}}) {
        // Watched anew in each round, because the TearDown at the end of the round empties the map
        // this reference points into.
        Seen& seen = watch("quick_positioning_event_search_result");
        DseWorldOpt m = reply(WorldOp::FindNearest, c.ret);
        m.set_serverid(c.serverId);
        m.set_gridid(4242);
        deliver(m);
        EXPECT_EQ(seen.count, c.handled ? 1 : 0) << "server " << c.serverId;
        if (c.handled) {
            EXPECT_EQ(integerObject(asDict(seen.last()), "ret"), c.ret);
            EXPECT_EQ(integerObject(asDict(seen.last()), "gridId"), 4242);
        }
        // Resets the fixture by hand so that the next case counts from zero. SetUp has to follow
        // even after the last case, since the framework runs TearDown once more when the test
        // ends.
        TearDown();
        SetUp();
    }
}

// March 11 is already stored with target 1 and must be updated in place to 500, while the unknown
// march 12 is created, which makes two entries and not three.
TEST_F(WorldReplies, OpeningTheMapTakesTheListedMarches)
{
    store.marches["11"].uuid = "11";
    store.marches["11"].targetIndex = 1;
    DseWorldOpt m = reply(WorldOp::Enter);
    addMarch(m, 11, 1)->set_targridid(500);
    addMarch(m, 12, 1);
    deliver(m);
    ASSERT_EQ(store.marches.size(), 2u);
    EXPECT_EQ(store.marches["11"].targetIndex, 500);
    EXPECT_EQ(store.marches["12"].ownerName, "Brom");

    // The same message goes out again with a new target of 600, so a handler that ignored the code
    // would be caught by the stored 500 changing.
    m.set_ret(3);
    m.mutable_march(0)->set_targridid(600);
    deliver(m);
    EXPECT_EQ(store.marches["11"].targetIndex, 500) << "a failed reply changes nothing";
}

// Each reply is delivered under the index of its own request, which is how the answer finds its
// callback. A refusal leaves the callback uncalled, whereas a success without any tile still calls
// it.
TEST_F(WorldReplies, TileDetailsAnswerTheirRequestOnlyOnSuccess)
{
    Asked& mine = ask();
    DseWorldOpt m = reply(WorldOp::TileDetail);
    ExWorldPoint* point = m.add_worldpt();
    point->set_pttype(3);
    point->mutable_user()->set_userid("u9");
    point->mutable_res()->set_maxget(800);
    // These 40 soldiers must not show in the first answer: for a point of type 3 the value under q
    // is the 800 of the resource. They count in the next reply, which reuses this message.
    addMarch(m, 1)->add_army()->set_count(40);
    deliver(m, mine.index);
    ASSERT_EQ(mine.calls, 1);
    const engine::Dictionary* detail = asDict(mine.answers[0].get());
    EXPECT_EQ(textOf(detail, "uid"), "u9");
    EXPECT_EQ(textOf(detail, "targetTooStrong"), "0");
    EXPECT_EQ(textOf(detail, "q"), "800") << "a mine answers with its own gathering keys";

    Asked& city = ask();
    // With the point type changed to 1, q becomes a troop total. The first march holds 40 and gets
    // 2 more below, which gives 42; the 1000 of the second march stay out.
    m.mutable_worldpt(0)->set_pttype(1);
    m.mutable_worldpt(0)->mutable_city()->set_targettoostrong(true);
    addMarch(m, 2)->add_army()->set_count(1000);
    m.mutable_march(0)->add_army()->set_count(2);
    deliver(m, city.index);
    ASSERT_EQ(city.calls, 1);
    EXPECT_EQ(textOf(asDict(city.answers[0].get()), "q"), "42") << "the soldiers of the first march only";
    EXPECT_EQ(textOf(asDict(city.answers[0].get()), "targetTooStrong"), "1");

    // No point was added, so there is nothing to describe, and the requester gets an empty
    // dictionary instead of waiting on.
    Asked& empty = ask();
    deliver(reply(WorldOp::TileDetail), empty.index);
    ASSERT_EQ(empty.calls, 1);
    EXPECT_EQ(asDict(empty.answers[0].get())->count(), 0u);

    Asked& failed = ask();
    deliver(reply(WorldOp::TileDetail, 8), failed.index);
    EXPECT_EQ(failed.calls, 0);
}

// These replies carry no request index, so the result can be seen only through the notification.
// Both troop operations post under the same name.
TEST_F(WorldReplies, TroopListsLeaveOutEmptyKindsAndAreAlwaysPosted)
{
    Seen& seen = watch("WORLD_GET_MARCH");
    DseWorldOpt m = reply(WorldOp::MarchTroops);
    ExWorldMarch* first = addMarch(m, 5);
    // Gives kinds 100, 105 and 107 with 0, 5 and 7 soldiers. The first is dropped, which leaves
    // two entries and a total of 12.
    for (const int count : {0, 5, 7}) {
        ExMarchArmy* army = first->add_army();
        army->set_armyid(100 + count);
        army->set_count(count);
    }
    // Writing a zero marks the field as present in the message, so its key appears with the text
    // 0. The maximum of soldiers is never written, and its key must be missing.
    first->set_maxassembgroup(0);
    first->mutable_user()->set_pic(2);
    // A march without any army still gets an entry of its own. Nothing was set for its group
    // limit, so that key is absent there.
    addMarch(m, 6);
    deliver(m);
    const engine::Array* troops = asArray(seen.last());
    ASSERT_TRUE(troops);
    ASSERT_EQ(troops->count(), 2u);
    const auto* one = troops->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(textOf(one, "totalTroops"), "12");
    EXPECT_EQ(one->objectAs<engine::Array>("soldiers")->count(), 2u);
    EXPECT_EQ(textOf(one, "maxGroup"), "0") << "present when set, also to 0";
    EXPECT_EQ(one->objectForKey("maxSoldiers"), nullptr);
    EXPECT_EQ(textOf(one, "pic"), "portrait024");
    EXPECT_EQ(troops->objectAt<engine::Dictionary>(1)->objectForKey("maxGroup"), nullptr);

    // Both marches are still in the message, so the empty array that follows comes from the code 4
    // and not from an empty list.
    m.set_type(WorldOp::StationedTroops);
    m.set_ret(4);
    deliver(m);
    ASSERT_EQ(seen.count, 2);
    EXPECT_EQ(asArray(seen.last())->count(), 0u) << "a failure still clears the troop window";
}

// Unlike the tile details, a refused scouting request does get its callback, because the code
// itself is the answer. The dictionary then holds that single entry and no cost.
TEST_F(WorldReplies, ScoutingAlwaysAnswersWithTheCodeOrTheCost)
{
    Asked& failed = ask();
    deliver(reply(WorldOp::ScoutInfo, 3), failed.index);
    ASSERT_EQ(failed.calls, 1);
    const engine::Dictionary* error = asDict(failed.answers[0].get());
    EXPECT_EQ(error->count(), 1u);
    EXPECT_EQ(textOf(error, "errorCode"), "3");

    // On success the time and the cost are taken from the nested scouting message and handed over
    // as text, with no error code needed to tell the two cases apart.
    Asked& cost = ask();
    DseWorldOpt m = reply(WorldOp::ScoutInfo);
    m.mutable_scoutneed()->set_scouttime(33);
    m.mutable_scoutneed()->set_scoutcost(1200);
    deliver(m, cost.index);
    ASSERT_EQ(cost.calls, 1);
    EXPECT_EQ(textOf(asDict(cost.answers[0].get()), "scoutTime"), "33");
    EXPECT_EQ(textOf(asDict(cost.answers[0].get()), "scoutCost"), "1200");
}

// Four requests each wait under their own index. Only the accepted march and the accepted recall
// call back, and only the accepted march also posts a battle notice.
TEST_F(WorldReplies, SentMarchesRecallsAndReinforcementCountsAnswerOnlySuccess)
{
    Seen& battle = watch("BATTLE_VIEW_MARCH_BACK");
    Seen& reinforcements = watch("WORLD_AL_REF_CNT");
    Asked& sent = ask();
    deliver(reply(WorldOp::SendMarch), sent.index);
    EXPECT_EQ(sent.calls, 1);
    ASSERT_EQ(battle.count, 1);
    // Both holders keep a counted reference, so equal addresses mean one living object. A listener
    // that changed it would change what the callback received too.
    EXPECT_EQ(sent.answers[0].get(), battle.last()) << "the callback and the notice share the dictionary";
    // The reply names no team, yet the key has to be there for whoever reads the notice.
    EXPECT_NE(asDict(battle.last())->objectForKey("allianceBattleTeam"), nullptr);

    Asked& refused = ask();
    deliver(reply(WorldOp::SendMarch, 1201), refused.index);
    // A refused march tells the player the server's reason in the one-button panel.
    EXPECT_NE(dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView()), nullptr);
    // The popup manager is a singleton, so the panel is taken down here and does not linger into
    // the recall cases.
    PopupWindowManager::getInstance()->removeAllPopupView();
    Asked& recall = ask();
    deliver(reply(WorldOp::RecallWithItem), recall.index);
    Asked& recallRefused = ask();
    deliver(reply(WorldOp::Recall, 9), recallRefused.index);
    // Checked after all four replies are in, so an answer sent to the wrong request would show up
    // here as well.
    EXPECT_EQ(refused.calls, 0);
    EXPECT_EQ(recall.calls, 1);
    EXPECT_EQ(recallRefused.calls, 0);
    EXPECT_EQ(battle.count, 1) << "a refused march or a recall posts no march notice";

    // Delivered twice from one message, first accepted and then with code 2. The count of one
    // below shows that the refusal posted nothing, so the values read are those of the first.
    DseWorldOpt count = reply(WorldOp::ReinforcementCount);
    count.set_curreinforcearmycnt(3);
    count.set_maxreinforcearmycnt(5);
    deliver(count);
    count.set_ret(2);
    deliver(count);
    ASSERT_EQ(reinforcements.count, 1);
    EXPECT_EQ(textOf(asDict(reinforcements.last()), "forces"), "3");
    EXPECT_EQ(textOf(asDict(reinforcements.last()), "max"), "5");
}

// The reply is taken as the complete list of the player's marches: a stored one it does not name
// has ended. That may be concluded only from a success, so a failure must leave the store alone.
TEST_F(WorldReplies, TheOwnMarchListEndsTheMarchesTheServerNoLongerLists)
{
    setWorldTime(10000);
    MarchInfo& gone = store.marches["77"];
    gone.uuid = "77";
    gone.ownerType = MarchInfo::kOwnMarch;
    // A pending request for the march, put in so that the failed reply has something to clear.
    TimeUpMarchProcesser::getInstance()->timeUpParades["77"] = 1;

    // The failure has to come first, because the success below removes march 77 and would leave
    // nothing to prove that a failure spares it.
    deliver(reply(WorldOp::RefreshMarches, 6));
    EXPECT_TRUE(TimeUpMarchProcesser::getInstance()->timeUpParades.empty()) << "a failure resets the requests";
    EXPECT_EQ(store.marches.count("77"), 1u);

    // Names only 78, so one reply both ends 77 and creates the new march with its target.
    DseWorldOpt m = reply(WorldOp::RefreshMarches);
    addMarch(m, 78)->set_targridid(900);
    deliver(m);
    EXPECT_EQ(store.marches.count("77"), 0u);
    ASSERT_EQ(store.marches.count("78"), 1u);
    EXPECT_EQ(store.marches["78"].targetIndex, 900);
}

// The chosen move type decides first: with the 200001 type that item pays even though the others
// are in stock. Without a type, 200005 pays if there is one, otherwise 200002, and with neither in
// stock the city still moves and nothing is taken.
TEST_F(WorldReplies, RelocatingByItemPaysWithTheRightItemAndMovesTheCity)
{
    // The two counts are the stock of items 200005 and 200002 before the move. The last field is
    // the item expected to drop by one, or 0 if none does.
    struct Case {
        CITYMOVETYPE kind;
        int preferred;
        int fallback;
        int paid;
    };
    for (const Case c : {Case{kCityMoveItem200001, 1, 1, 200001}, Case{kCityMoveNone, 1, 1, 200005},
                         Case{kCityMoveNone, 0, 1, 200002}, Case{kCityMoveNone, 0, 0, 0}}) {
        ToolNewManager* tools = ToolNewManager::getInstance();
        tools->toolInfoMap.clear();
        // Only the first pair spells out its type; the braces after it take the same one. Item
        // 200001 is in stock in every round, so the later cases also show that it is not used
        // unasked.
        for (const auto& [id, count] : {std::pair{200001, 1}, {200005, c.preferred}, {200002, c.fallback}}) {
            tools->toolInfoMap[id].id = id;
            tools->toolInfoMap[id].setItemCount(count);
        }
        // Set again in each round, since the reply puts it back to none, as checked below.
        tools->setCityMoveTypeHandle(c.kind);
        // A placeholder enemy, so that the emptied list after the move is a real change.
        EnemysDataController::getInstance()->enemies.emplace_back();
        Seen& refreshed = watch("msg_refreash_tool_data");
        DseWorldOpt m = reply(WorldOp::RelocateWithItem);
        // A grid index is x plus y times 1501 here, so 45050 stands for column 20 and row 30.
        m.set_gridid(20 + 30 * 1501);
        deliver(m);
        EXPECT_EQ(store.selfPoint, engine::Vec2(20, 30));
        EXPECT_TRUE(EnemysDataController::getInstance()->enemies.empty());
        EXPECT_EQ(tools->getCityMoveTypeHandle(), kCityMoveNone);
        EXPECT_EQ(refreshed.count, c.paid == 0 ? 1 : 2) << "the item's own refresh, then the relocation's";
        // The two arrays run in parallel. In the third case the stocks 1, 0 and 1 become 1, 0 and
        // 0; in the last one the paid item 0 matches no id, so all stocks must stay as they were.
        const int before[] = {1, c.preferred, c.fallback};
        const int ids[] = {200001, 200005, 200002};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tools->toolInfoMap[ids[i]].getCNT(), before[i] - (ids[i] == c.paid ? 1 : 0))
                << "item " << ids[i] << " for a relocation paid with " << c.paid;
        }
        // Starts the next case with a new observer count and a reset store; the closing SetUp
        // pairs with the TearDown that the framework runs at the end.
        TearDown();
        SetUp();
    }
}

// Item 200005 would pay for a move by item, so its unchanged count and the missing refresh notice
// show that the gold branch leaves the bag alone.
TEST_F(WorldReplies, RelocatingByGoldMovesTheCityAlone)
{
    ToolNewManager::getInstance()->toolInfoMap[200005].setItemCount(1);
    Seen& refreshed = watch("msg_refreash_tool_data");
    DseWorldOpt m = reply(WorldOp::RelocateWithGold);
    m.set_gridid(8 + 9 * 1501);
    deliver(m);
    EXPECT_EQ(store.selfPoint, engine::Vec2(8, 9));
    EXPECT_EQ(ToolNewManager::getInstance()->toolInfoMap[200005].getCNT(), 1);
    EXPECT_EQ(refreshed.count, 0);

    // Aims at column 1 and row 1, away from the present place, so that a move wrongly carried out
    // would be noticed.
    m.set_ret(12);
    m.set_gridid(1 + 1501);
    deliver(m);
    EXPECT_EQ(store.selfPoint, engine::Vec2(8, 9)) << "a refused move leaves the city";
}

// A reward march that is under way must follow the city to its new place, and its arrival has to
// be worked out anew. One that is still waiting keeps its target. Both ways of paying are run
// against both states.
TEST_F(WorldReplies, ARelocationFromTheCityReaimsTheTroopRewardOnItsWayHome)
{
    ASSERT_EQ(GlobalPlatScene::instance(), nullptr) << "the move is confirmed while no map exists";
    for (const int type : {WorldOp::RelocateWithItem, WorldOp::RelocateWithGold}) {
        for (const TroopRewardState state : {TroopRewardState::Marching, TroopRewardState::Waiting}) {
            auto reward = std::make_unique<TroopRewardMarchInfo>();
            reward->troopRewardState = state;
            // Index 9011, the old target, differs from the new one of 75090, and the arrival state
            // starts at 0, so either change can be told from no change.
            reward->targetIndex = 5 + 6 * 1501;
            reward->arrivalState = 0;
            // The controller takes ownership and the local pointer is empty afterwards, so the
            // checks read the march back from the controller.
            TroopRewardController::getInstance()->rewardMarch = std::move(reward);
            DseWorldOpt m = reply(type);
            m.set_gridid(40 + 50 * 1501);
            deliver(m);
            const TroopRewardMarchInfo& march = *TroopRewardController::getInstance()->rewardMarch;
            // Marching gives target 75090 and arrival state -1; waiting keeps 9011 and 0. The city
            // itself moves in both cases.
            const bool marching = state == TroopRewardState::Marching;
            EXPECT_EQ(march.targetIndex, marching ? 40 + 50 * 1501 : 5 + 6 * 1501) << type << " " << marching;
            EXPECT_EQ(march.arrivalState, marching ? -1 : 0) << type << " " << marching;
            EXPECT_EQ(store.selfPoint, engine::Vec2(40, 50));
        }
    }
    // The controller is a singleton and would otherwise carry the last reward march into the next
    // test.
    TroopRewardController::getInstance()->rewardMarch.reset();
}

// A favourite is identified by its grid and its kingdom together, so the same grid may be kept
// once for each kingdom.
TEST_F(WorldReplies, FavouritesAreKeptAndDeletedUnderTheirKingdom)
{
    DseWorldOpt list = reply(WorldOp::Favorites);
    // Grid 600 is used for both regions; two entries in the store prove that the second did not
    // overwrite the first.
    for (const int region : {3, 4}) {
        ExFavoritePoint* point = list.add_fpoint();
        point->set_gridid(600);
        point->set_region(region);
        point->set_name("Camp");
        point->set_type(FavoriteType::Target);
    }
    deliver(list);
    ASSERT_EQ(store.favourites.size(), 2u);
    EXPECT_EQ(store.favourites[WorldNewManager::getFavoriteKeyString(600, 4)].name, "Camp");

    Seen& deleted = watch("WorldFavoDelSuccess");
    DseWorldOpt remove = reply(WorldOp::DeleteFavorite);
    remove.set_serverid(0);
    ExFavoritePoint* point = remove.add_fpoint();
    point->set_gridid(600);
    point->set_region(3);
    // A third favourite on the same grid, under kingdom 0. The deletion brings the three down to
    // two, and the one under region 3, which the entry names, survives.
    store.favourites[WorldNewManager::getFavoriteKeyString(600, 0)].name = "home";
    deliver(remove);
    EXPECT_EQ(store.favourites.size(), 2u) << "the key is made with the reply's kingdom, not the entry's";
    EXPECT_EQ(store.favourites.count(WorldNewManager::getFavoriteKeyString(600, 0)), 0u);
    ASSERT_EQ(deleted.count, 1);
    EXPECT_EQ(dynamic_cast<engine::String*>(deleted.last())->getString(), "0");
}

// Runs both operations with a success and with code 17. Each notice is expected exactly once, so
// the refusals post no values.
TEST_F(WorldReplies, DefenceRepliesPostTheirValuesAndNeverLeaveTheWaitingPanelUp)
{
    MainManagerController* main = MainManagerController::getInstance();
    Seen& bought = watch("buyCityDefSuccess");
    Seen& added = watch("dealUsrRcdSuccess");
    for (const int type : {WorldOp::BuyWallDefence, WorldOp::AddWallDefence}) {
        for (const int ret : {0, 17}) {
            // Put up again before every reply, so that its absence afterwards is the work of the
            // handler.
            main->showWaitingPanel();
            DseWorldOpt m = reply(type, ret);
            m.set_citydefvalue(900);
            m.set_lastcitydeftime(1234);
            deliver(m);
            // For a successful AddWallDefence the panel is not looked at; the other three
            // combinations must have taken it down.
            if (ret != 0 || type == WorldOp::BuyWallDefence) {
                EXPECT_FALSE(main->hasWaitingPanel()) << "type " << type << " ret " << ret;
            }
            // Clears whatever is still up, so that each round starts from the same state.
            main->removeWaitingPanel();
        }
    }
    ASSERT_EQ(bought.count, 1);
    EXPECT_EQ(textOf(asDict(bought.last()), "cityDef"), "900");
    ASSERT_EQ(added.count, 1);
    EXPECT_EQ(textOf(asDict(added.last()), "cityDefValue"), "900");
    EXPECT_EQ(textOf(asDict(added.last()), "lastCityDefTime"), "1234");
}

// All three outcomes go out under one name, so the view tells them apart by the keys: a code after
// a refusal, a place and a defence value when a point came along, and nothing at all for a success
// without one.
TEST_F(WorldReplies, TheRebuildReplyTellsItsViewTheNewPlaceOrTheCode)
{
    Seen& rebuilt = watch("REBUILD_CITY_BACK");
    deliver(reply(WorldOp::RebuildCity, 21));
    deliver(reply(WorldOp::RebuildCity));
    DseWorldOpt m = reply(WorldOp::RebuildCity);
    ExWorldPoint* point = m.add_worldpt();
    point->set_gridid(7777);
    point->mutable_city()->set_citydefvalue(300);
    deliver(m);
    // The notices are kept in the order of delivery, so index 0 is the refusal, 1 the bare success
    // and 2 the reply with the point.
    ASSERT_EQ(rebuilt.count, 3);
    EXPECT_EQ(textOf(asDict(rebuilt.objects[0].get()), "errorCode"), "21");
    EXPECT_EQ(asDict(rebuilt.objects[1].get())->count(), 0u);
    EXPECT_EQ(textOf(asDict(rebuilt.objects[2].get()), "point"), "7777");
    EXPECT_EQ(textOf(asDict(rebuilt.objects[2].get()), "cityDefValue"), "300");
}

// A refusal must neither sign the player out nor leave the map locked. A success stores where to
// sign in next and sends one logout.
TEST_F(WorldReplies, AMoveToAnotherKingdomSignsOutTowardsTheNewServer)
{
    // The map locked its taps when it sent the move; a refusal lets it take them again.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    // The local reference keeps the scene alive while it is registered as the current one through
    // a plain pointer, so it has to be unregistered before this reference goes.
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    scene->setTapLocked(true);
    DseWorldOpt refused = reply(WorldOp::CrossRelocateWithGold, 44);
    deliver(refused);
    EXPECT_TRUE(sentOf<DceLogout>().empty());
    EXPECT_FALSE(scene->isTapLocked());
    // Back to no map and the city scene, as the fixture set it up, before the accepted move is
    // tried.
    GlobalPlatScene::setInstance(nullptr);
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);

    DseWorldOpt m = reply(WorldOp::CrossRelocateWithItem);
    m.mutable_crossmovecity()->set_newaddr("127.0.0.9");
    m.mutable_crossmovecity()->set_newport(7001);
    m.mutable_crossmovecity()->set_newregion(12);
    m.mutable_crossmovecity()->set_newuserid("u-12");
    deliver(m);
    // The refusal sent none, so this single logout belongs to the accepted move.
    EXPECT_EQ(sentOf<DceLogout>().size(), 1u);
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    EXPECT_EQ(settings.getStringForKey("account_ip"), "127.0.0.9");
    // The port and the region are numbers in the message but are kept as text in the settings.
    EXPECT_EQ(settings.getStringForKey("account_port"), "7001");
    EXPECT_EQ(settings.getStringForKey("account_zone"), "12");
    EXPECT_EQ(settings.getStringForKey("game_uid"), "u-12");
}

// The king is not named separately in the reply: the kingdom's name line and alliance tag are
// taken from the holder of office 1800.
TEST_F(WorldReplies, TheKingdomManagementListsEveryOfficeAndItsKing)
{
    Seen& seen = watch("WORLD_OPEN_KINGMANAGE");
    DseWorldOpt m = reply(WorldOp::KingdomManagement);
    m.set_serverid(0);
    m.set_regionname("Ravenmark");
    m.set_flagid(4);
    ExOfficeData* king = m.add_office();
    king->set_officeid(1800);
    king->mutable_user()->set_nickname("Aldric");
    king->mutable_user()->set_userid("k1");
    king->mutable_aln()->set_name("Crows");
    king->mutable_aln()->set_abbrname("CRW");
    // An office without a user. It is still listed, in its place after the king, with an empty
    // holder id.
    m.add_office()->set_officeid(216003);
    deliver(m);
    const engine::Dictionary* manage = asDict(seen.last());
    ASSERT_TRUE(manage);
    EXPECT_EQ(textOf(manage, "serverName"), "Ravenmark");
    EXPECT_EQ(textOf(manage, "kingdomName"), "Aldric");
    EXPECT_EQ(textOf(manage, "abbr"), "CRW");
    const auto* officers = manage->objectAs<engine::Array>("officers");
    ASSERT_EQ(officers->count(), 2u);
    // The flag is set once on the whole reply, and it is handed on with the entry of the king's
    // office.
    EXPECT_EQ(integerObject(officers->objectAt<engine::Dictionary>(0), "flagID"), 4);
    const auto* vacant = officers->objectAt<engine::Dictionary>(1);
    EXPECT_EQ(vacant->count(), 3u) << "a vacant office has its id, its time and an empty holder";
    EXPECT_EQ(textOf(vacant, "uid"), "");
    EXPECT_EQ(textOf(vacant, "positionId"), "216003");

    // The earlier king pointer must not be used from here on. The new list has only another
    // office, so a name left over from the first reply would show.
    m.clear_office();
    m.add_office()->set_officeid(216001);
    deliver(m);
    EXPECT_EQ(asDict(seen.last())->objectForKey("kingdomName"), nullptr) << "no king's office listed, no king";
}

// Each action has its own shape of answer: a dictionary for gifts and the new name, a bare number
// for the throne, and the callback of the request for the king records.
TEST_F(WorldReplies, KingdomActionsAnswerWithTheirCode)
{
    Seen& gifts = watch("KINGDOM_GIFT_DATA_BACK");
    Seen& renamed = watch("KINGDOM_NAME_CHANGE_BACK");
    Seen& abdicated = watch("KINGDOM_KING_ABDICATE_BACK");
    deliver(reply(WorldOp::KingGifts));
    ASSERT_EQ(gifts.count, 1);
    EXPECT_EQ(asDict(gifts.last())->objectAs<engine::Array>("arr")->count(), 0u);

    DseWorldOpt rename = reply(WorldOp::RenameKingdom);
    rename.set_regionname("Highmoor");
    rename.set_flagid(9);
    deliver(rename);
    // The new name and flag are still in the message, so the single entry checked below shows that
    // the handler drops them after a refusal.
    rename.set_ret(3);
    deliver(rename);
    ASSERT_EQ(renamed.count, 2);
    EXPECT_EQ(textOf(asDict(renamed.objects[0].get()), "newName"), "Highmoor");
    EXPECT_EQ(integerObject(asDict(renamed.objects[0].get()), "newFlagID"), 9);
    EXPECT_EQ(asDict(renamed.objects[1].get())->count(), 1u) << "a refused rename carries only its code";

    deliver(reply(WorldOp::HandOverThrone, 5));
    ASSERT_EQ(abdicated.count, 1);
    // The notice hands over the number itself and not a dictionary, so a listener has to cast
    // accordingly.
    EXPECT_EQ(dynamic_cast<engine::Integer*>(abdicated.last())->getValue(), 5);

    Asked& kings = ask();
    DseWorldOpt history = reply(WorldOp::KingRecords);
    history.set_totalpage(4);
    deliver(history, kings.index);
    ASSERT_EQ(kings.calls, 1);
    EXPECT_EQ(textOf(asDict(kings.answers[0].get()), "totalPage"), "4");
    EXPECT_EQ(asDict(kings.answers[0].get())->objectAs<engine::Array>("list")->count(), 0u);
}

// The rows must keep the order of the message both in the store and in the posted list, since the
// checks find them by position.
TEST_F(WorldReplies, TheKingdomListIsKeptAndPosted)
{
    Seen& seen = watch("serverListBack");
    DseRegionLst m;
    for (const auto& [id, hot] : {std::pair{3, true}, {4, false}}) {
        ExRegion* region = m.add_region();
        region->set_regionid(id);
        region->set_regionname("Kingdom " + std::to_string(id));
        region->set_hot(hot);
    }
    deliver(m);
    ASSERT_EQ(store.serverList.size(), 2u);
    EXPECT_EQ(store.serverList[1].name, "Kingdom 4");
    const auto* list = asDict(seen.last())->objectAs<engine::Array>("list");
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(textOf(list->objectAt<engine::Dictionary>(0), "hot"), "1");
    EXPECT_EQ(textOf(list->objectAt<engine::Dictionary>(1), "hot"), "0");
}

// The first alliance grid, 500, becomes the main point and the remaining 600 and 700 the member
// points. The message also goes out whole, as its serialized bytes.
TEST_F(WorldReplies, AllianceWorldPointsGoToTheMinimapAndWholeToTheFortressViews)
{
    Seen& members = watch("getMemberPointBack");
    Seen& whole = watch("dseWorldPointBack");
    DseWorldPoint m;
    m.set_type(1);
    m.set_alnid(55);
    for (const int index : {500, 600, 700}) {
        m.add_alngrids(index);
    }
    // Grids and owners are matched by position. With two grids and one owner, the second grid has
    // no partner and gets 0 instead of being dropped or read past the end.
    m.add_smallgrids(900);
    m.add_smallgrids(901);
    m.add_smallaln(55);
    deliver(m);
    const engine::Dictionary* points = asDict(members.last());
    ASSERT_TRUE(points);
    EXPECT_EQ(textOf(points, "pointId"), "500");
    const auto* others = points->objectAs<engine::Array>("memberPointId");
    ASSERT_EQ(others->count(), 2u);
    EXPECT_EQ(others->objectAt<engine::String>(1)->getString(), "700");
    const auto* fortresses = points->objectAs<engine::Array>("fortressLitPoints");
    ASSERT_EQ(fortresses->count(), 2u);
    EXPECT_EQ(textOf(fortresses->objectAt<engine::Dictionary>(1), "owner"), "0") << "a short owner list";
    ASSERT_EQ(whole.count, 1);
    // Parsing the posted string back proves that it is the complete message, not a text made from
    // parts of it.
    DseWorldPoint back;
    ASSERT_TRUE(back.ParseFromString(dynamic_cast<engine::String*>(whole.last())->getString()));
    EXPECT_EQ(back.alnid(), 55);

    // With type 0 the minimap notice stays at one while the whole message is posted a second time.
    m.set_type(0);
    deliver(m);
    EXPECT_EQ(members.count, 1);
    EXPECT_EQ(whole.count, 2);
}

} // namespace
} // namespace world_testing
