// Equipment: the list reply and the slots, the bonuses of worn pieces, the slot marks, filters, prices, the draw
// state and what a logout leaves.
#include "ControllerFixture.h"

#include "controller/city/EquipController.h"
#include "event/DataManager.h"
#include "receive/EquipReceive.h"

#include "DceEquipGain.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;

// Feeds equipment replies to EquipReceive, or through DataManager, and checks what EquipController
// then holds: the pieces by id, the slots of each soldier type, the summed bonuses and the draw
// state. list() is the usual entry; it sends a complete list that replaces the one before, so
// pointers to pieces should be fetched after the last list(). Prices, bonuses and waiting times
// come from the three tables loaded in SetUp. The controller is a singleton and is purged around
// each test.
class Equipment : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // 501 and 502 fit slot 1 of soldier type 1; 503 slot 2; 504 has no second bonus.
        loadTable(R"(<Group name="equipment">
            <r id="501" soldier="1" type="1" quality="3" baseAtt1No="10" baseAtt1Val="100" lvAtt1Val="20"
               baseAtt2No="11" baseAtt2Val="50" lvAtt2Val="0" att2_lv="2"/>
            <r id="502" soldier="1" type="1" quality="4"/>
            <r id="503" soldier="1" type="2" quality="3" baseAtt1No="10" baseAtt1Val="30" lvAtt1Val="10"/>
            <r id="504" soldier="2" type="1" quality="0" baseAtt1No="12" baseAtt1Val="7"/>
        </Group>)");
        // A price is read from the row whose id is the piece's level and the column whose number
        // is its quality. There is deliberately no row for level 2 and no quality 4 price at level
        // 3.
        loadTable(
            R"(<Group name="equipLevelup"><r id="1" worthSil3="40" worthSil4="90"/><r id="3" worthSil3="400"/></Group>)");
        // The rows belong to the draws with index 0, 1 and 2. The first has a daily limit, the
        // second an extra wait after registration, the third just its cool-down.
        loadTable(R"(<Group name="equipGain">
            <r id="1" freeTime="3600" maxTime="5"/><r id="2" freeTime="7200" firsttime="600"/><r id="3" freeTime="60"/>
        </Group>)");
        equipment->purgeAccountData();
    }

    void TearDown() override
    {
        equipment->purgeAccountData();
        ControllerTest::TearDown();
    }

    // Each tuple is id, table row, level and worn flag. Going through the reply handler rather
    // than filling the maps makes the tests cover the rebuild of slots and bonuses as well.
    static void list(std::initializer_list<std::tuple<int, int, int, int>> pieces)
    {
        DseEquip reply;
        // Type 0 marks the full equipment list; the handler ignores other types.
        reply.set_type(0);
        for (auto [id, type, level, worn] : pieces) {
            ExEquip& e = *reply.add_equiplist();
            e.set_id(id);
            e.set_type(type);
            e.set_level(level);
            e.set_iswear(worn);
        }
        EquipReceive::handleResponse(reply);
    }

    EquipController* equipment = EquipController::getInstance();
};

TEST_F(Equipment, TheListRebuildsPiecesSlotsAndBonuses)
{
    PostRecorder posts({"msgEquipListUpdate"});
    // Piece 3 is not worn, and id 4 comes twice with different levels.
    list({{1, 501, 3, 1}, {2, 503, 1, 1}, {3, 502, 1, 0}, {4, 504, 1, 1}, {4, 504, 2, 1}});
    EXPECT_EQ(equipment->equipMap->count(), 4U) << "an id named twice keeps the second record";
    EXPECT_EQ(equipment->getEquipById(4)->equip.level(), 2);
    EXPECT_EQ(equipment->getEquipBySoldierType(1)->slots.at(1)->equip.id(), 1);
    // Piece 1 at level 3 gives 100 + 20 * 2 = 140 percent and piece 2 at level 1 gives 30, both to
    // effect 10.
    EXPECT_FLOAT_EQ(equipment->getEquipEffect(10), 1.4F + 0.3F);
    EXPECT_FLOAT_EQ(equipment->getEquipEffect(11), 0.5F);
    // Level 2 with no growth per level in the table stays at the base value: 7 percent.
    EXPECT_FLOAT_EQ(equipment->getEquipEffect(12), 0.07F);
    // 1.7 becomes 2.0 in the total, while getEquipEffect still returns the unrounded sum.
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(10, true), 2.0F) << "the total rounds the equipment bonus up";
    EXPECT_EQ(posts.posts.size(), 1U);

    DseEquip other;
    other.set_type(1);
    EquipReceive::handleResponse(other);
    EXPECT_EQ(equipment->equipMap->count(), 4U) << "another list type changes nothing";

    list({});
    EXPECT_EQ(equipment->equipMap->count(), 0U);
    // The entries for the four soldier types stay when the pieces go, so code may look one up
    // without any equipment present.
    EXPECT_EQ(equipment->wearMap.size(), 4U);
    EXPECT_FLOAT_EQ(equipment->getEquipEffect(10), 0.0F) << "the bonuses of replaced pieces go with them";
}

TEST_F(Equipment, SlotMarksFiltersPricesAndGrades)
{
    list({{1, 501, 2, 1}, {2, 503, 1, 0}});
    // One mark per slot, slot 1 first. "1" marks an empty slot that a stored piece would fit, here
    // slot 2 with piece 2. "2", seen below, marks a worn piece for which a better one is in store.
    // "0" means nothing to do.
    EXPECT_EQ(equipment->getEquipNewStatus(1), (std::vector<std::string>{"0", "1", "0", "0", "0", "0"}));
    list({{1, 501, 2, 1}, {5, 501, 2, 0}});
    EXPECT_EQ(equipment->getEquipNewStatus(1)[0], "0") << "an equal piece is not better";
    list({{1, 501, 2, 1}, {5, 501, 3, 0}});
    EXPECT_EQ(equipment->getEquipNewStatus(1)[0], "2");
    // Piece 6 has quality 4 but level 1, and still beats the worn piece of quality 3 at level 2.
    // Piece 7 is for soldier type 2 and has the flag 5, a value that is neither worn nor plainly
    // stored, for the filter below.
    list({{1, 501, 2, 1}, {6, 502, 1, 0}, {7, 504, 1, 5}});
    EXPECT_EQ(equipment->getEquipNewStatus(1)[0], "2");

    // Pieces 6 and 7 pass with qualities 4 and 0; piece 1 has quality 3 and is worn.
    const auto stored = equipment->getFilterEquips({"1", "2"}, {"0", "4"}, EQUIPE_SHOWMODEL_STORED);
    ASSERT_EQ(stored.size(), 2U) << "mode 3 keeps every piece whose flag is not 1";
    EXPECT_EQ(stored[0]->equip.id(), 6);
    EXPECT_EQ(equipment->getFilterEquips({"1"}, {"3"}, EQUIPE_SHOWMODEL_WORN).size(), 1U);

    EquipStructure* piece = equipment->getEquipById(1);
    EXPECT_EQ(piece->getPrice(), 0) << "no level-2 row";
    // Level 1 and quality 4 lead to worthSil4 of row 1.
    EXPECT_EQ(equipment->getEquipById(6)->getPrice(), 90);
    EXPECT_TRUE(piece->isSpecialSign());
    EXPECT_EQ(piece->getSpecialSingn(), "zhuangbei_s.png");
    EXPECT_EQ(EquipController::getSpecialSprName(0), "");
    EXPECT_EQ(EquipController::getSpecialSprName(4), "");
}

TEST_F(Equipment, ASoldPieceStaysValidInItsSlot)
{
    list({{1, 501, 3, 1}});
    // The slot record is fetched before the sale, to look at the piece afterwards through the slot
    // and not through the id map.
    EquipWear* wear = equipment->getEquipBySoldierType(1);
    PostRecorder posts({"msgEquipListUpdate", "msgEquipUp"});
    DseEquipUp levelled;
    // An equipid other than 0 means that a piece was levelled up; the listed piece must then not
    // be removed.
    levelled.set_equipid(12);
    levelled.add_equiplist(1);
    EquipReceive::handleResponseUp(levelled);
    EXPECT_NE(equipment->getEquipById(1), nullptr);
    DseEquipUp sold;
    // An equipid of 0 marks a sale, and the list names the sold pieces. Id 99 is not owned and is
    // passed over.
    sold.set_equipid(0);
    sold.add_equiplist(1);
    sold.add_equiplist(99);
    EquipReceive::handleResponseUp(sold);
    EXPECT_EQ(equipment->getEquipById(1), nullptr);
    // The sale takes the piece out of the id map but not out of the slot. The slot must keep the
    // piece alive by itself, or this read would touch freed memory.
    EXPECT_EQ(wear->slots.at(1)->equip.level(), 3);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"msgEquipUp", "msgEquipListUpdate"}));
}

TEST_F(Equipment, ARefusedSaleKeepsItsPiecesAndStillTellsTheWindows)
{
    list({{1, 501, 3, 0}, {2, 503, 1, 0}});
    PostRecorder posts({"msgEquipListUpdate"});
    DseEquipUp refused;
    refused.set_equipid(0);
    refused.add_equiplist(1);
    refused.add_equiplist(2);
    // A result other than 0 means refusal: the handler must leave the pieces alone but still post,
    // since a listener would otherwise go on waiting.
    refused.set_ret(1802);
    EquipReceive::handleResponseUp(refused);
    EXPECT_NE(equipment->getEquipById(1), nullptr);
    EXPECT_NE(equipment->getEquipById(2), nullptr);
    EXPECT_EQ(posts.names(), std::vector<std::string>{"msgEquipListUpdate"}) << "the store lets go of its panel";
}

TEST_F(Equipment, TheDrawStateIsAskedForOnceAndADrawReplyWithoutGoldKeepsTheGold)
{
    // The first question sends the request and the second finds it already asked. Both answer no,
    // because nothing is known before the reply.
    EXPECT_FALSE(equipment->haveFreeTime());
    EXPECT_FALSE(equipment->haveFreeTime());
    const auto asked = queued<DceEquipGain>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), 0);
    EXPECT_TRUE(equipment->gainRequested);
    EXPECT_FALSE(equipment->gainReceived) << "asked, not yet answered";

    WorldData* world = WorldData::shared();
    world->playerInfo.gold = 500;
    world->setsWorldsTime(100000, 0);
    // Registered 700 seconds ago, just past the 600 seconds that row 2 asks for before the first
    // free draw.
    world->playerInfo.registTime = 100000 - 700;
    DseEquipGain state;
    // Draw 0 began its wait exactly 3600 seconds ago and draw 2 exactly 60, so both are over to
    // the second. The 0 for draw 1 means that it was never drawn free.
    for (int started : {100000 - 3600, 0, 100000 - 60}) {
        state.add_freetime(started);
    }
    EquipReceive::handleResponsGain(state);
    EXPECT_TRUE(equipment->gainReceived);
    // The reply has no gold field, and a missing field must not be taken as a balance of 0.
    EXPECT_EQ(world->playerInfo.gold, 500);
    EXPECT_FALSE(equipment->haveFreeTimeByIndex(0)) << "without today's count the daily draw is not free";
    EXPECT_TRUE(equipment->haveFreeTimeByIndex(1)) << "registered longer than the first wait";
    EXPECT_TRUE(equipment->haveFreeTimeByIndex(2));

    // Five draws today equal maxTime of row 1, so the limit applies although the cool-down is
    // over. With 4 below, the draw is free again.
    state.add_todaycnt(5);
    state.set_gold(320);
    EquipReceive::handleResponsGain(state);
    EXPECT_EQ(world->playerInfo.gold, 320);
    EXPECT_FALSE(equipment->haveFreeTimeByIndex(0)) << "the daily limit is reached";
    state.set_todaycnt(0, 4);
    // The controller works from the state it was last handed, so each change to the message has to
    // be sent through the handler again.
    EquipReceive::handleResponsGain(state);
    EXPECT_TRUE(equipment->haveFreeTimeByIndex(0));
    state.set_freetime(1, 100000 - 10);
    EquipReceive::handleResponsGain(state);
    EXPECT_FALSE(equipment->haveFreeTimeByIndex(1)) << "after its first free draw the cool-down applies";
    state.set_freetime(1, 100000 - 7200);
    EquipReceive::handleResponsGain(state);
    EXPECT_TRUE(equipment->haveFreeTimeByIndex(1)) << "the cool-down has run out";
    // Now registered 500 seconds, less than the 600 of the first wait. That wait no longer
    // matters, as the start time of draw 1 is not 0.
    world->playerInfo.registTime = 100000 - 500;
    EXPECT_TRUE(equipment->haveFreeTimeByIndex(1)) << "once drawn free, only the cool-down counts";
    state.set_freetime(1, 0);
    EquipReceive::handleResponsGain(state);
    EXPECT_FALSE(equipment->haveFreeTimeByIndex(1))
        << "never drawn free: the first wait after registration is not over";

    // Both flags and the stored reply go together. If gainRequested stayed set, the next account
    // would not ask for its own draw state.
    equipment->purgeAccountData();
    EXPECT_FALSE(equipment->gainRequested);
    EXPECT_FALSE(equipment->gainReceived);
    EXPECT_EQ(equipment->gainInfo.freetime_size(), 0);
}

TEST_F(Equipment, TheDispatcherHandsTheRepliesOver)
{
    DseEquip reply;
    reply.set_type(0);
    ExEquip& e = *reply.add_equiplist();
    e.set_id(8);
    e.set_type(501);
    std::string body = reply.SerializeAsString();
    // The length passed is the body plus 6, the same count that queued() takes off again when it
    // reads a request.
    DataManager::HandleMessage(527, 0, static_cast<unsigned int>(body.size() + 6), body);
    ASSERT_NE(equipment->getEquipById(8), nullptr);

    PostRecorder posts({"msgEquipWear"});
    DseEquipWear wear;
    // The result 17 is not 0, yet the reply is stored and announced all the same.
    wear.set_soldier(3);
    wear.set_ret(17);
    body = wear.SerializeAsString();
    DataManager::HandleMessage(530, 0, static_cast<unsigned int>(body.size() + 6), body);
    EXPECT_EQ(equipment->wearInfo.soldier(), 3) << "kept whatever its result";
    EXPECT_EQ(posts.posts.size(), 1U);
}

} // namespace
