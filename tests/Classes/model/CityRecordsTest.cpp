/*
 * Exercises the records behind a city and its bag: resources, server entries, the block list,
 * troops, queues, items, slots and land tiles. Most tests fill a record from dictionaries of
 * strings, in the form of a reply or a table row, then read its fields or apply a later update and
 * check what stayed. Results that depend on the current time need the test clock set first,
 * through clock(). The item tests carry the most state: a count and a list of expiry stamps change
 * together, and the split into permanent, running and expired units has to survive any order of
 * use, reply and expiry tried here.
 */
#include "Ext/RVNotificationObserverManager.h"
#include "RecordFixture.h"
#include "model/ChatThereuponInfo.h"
#include "model/ShortageInfo.h"
#include "model/StackInfo.h"
#include "model/SubjectInfo.h"
#include "model/ToolDataInfo.h"
#include "model/TroopsInfo.h"

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

class CityRecordsTest : public RecordTest {};

TEST_F(CityRecordsTest, ResourceUpdatesTakeOnlyNonEmptyAmountsAndAlwaysAnnounce)
{
    int posts = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this, [&posts](engine::Ref*) { ++posts; }, "city_resources_update");

    ShortageInfo resources;
    resources.wood = 10;
    // An empty string means "no news", so wood keeps its 10 instead of falling to 0. The keys
    // "diamond" and "chip" are singular, while the fields they fill are plural.
    resources.setShortageData(dict({{"wood", ""}, {"iron", "250"}, {"diamond", "40"}, {"chip", "7"}}));
    EXPECT_EQ(resources.wood, 10);
    EXPECT_EQ(resources.iron, 250);
    EXPECT_EQ(resources.diamonds, 40);
    EXPECT_EQ(resources.chips, 7);
    EXPECT_EQ(resources.food, 0);
    // An update without any key changes no amount but still posts, so posts ends at 2, one for
    // each of the two calls.
    resources.setShortageData(dict({}));
    EXPECT_EQ(resources.iron, 250);
    EXPECT_EQ(posts, 2);
    // The bus is shared and the callback holds a reference to the local posts, so the observer
    // must go before this function returns. A later post would otherwise write to a variable that
    // no longer exists.
    bus->removeObserver(this, "city_resources_update");
}

TEST_F(CityRecordsTest, ServerEntriesDefaultMissingNumbersToMinusOne)
{
    // An empty port and an absent level both end as -1, so a caller can tell them from a real 0.
    // The flags have no such third state: the absent one reads as false.
    const ServerDataInfo server(dict({{"id", "12"}, {"name", "North"}, {"bNew", "1"}, {"port", ""}}));
    EXPECT_EQ(server.id, 12);
    EXPECT_EQ(server.name, "North");
    EXPECT_TRUE(server.isNew);
    EXPECT_FALSE(server.recommended);
    EXPECT_EQ(server.port, -1);
    EXPECT_EQ(server.level, -1);
    EXPECT_EQ(ServerDataInfo(dict({})).id, -1);

    PushSetDataInfo* setting = PushSetDataInfo::create();
    // This record has a different rule from the server entry above: the absent audio ends as 0,
    // not -1.
    setting->analysis(dict({{"status", "1"}, {"type", "4"}}));
    EXPECT_EQ(setting->status, 1);
    EXPECT_EQ(setting->type, 4);
    EXPECT_EQ(setting->audio, 0);
}

TEST_F(CityRecordsTest, BlockListKeepsOneEntryPerUidAndCountsAgainstItsLimit)
{
    ChatThereuponInfo blocked;
    EXPECT_TRUE(blocked.isArriveLimit()); // no configured limit
    // From here on the check compares the number of entries with 2: one entry is below the limit,
    // two reach it.
    blocked.limit = 2;
    blocked.plusToList(dict({{"uid", "7"}, {"name", "Ada"}, {"repLevel", "12"}, {"power", "900"}}));
    // A second entry with a known uid is dropped whole, not merged, which is why the name stays
    // Ada. The level checked below was given under the key "repLevel".
    blocked.plusToList(dict({{"uid", "7"}, {"name", "Other"}}));
    ASSERT_EQ(blocked.entries.size(), 1u);
    EXPECT_EQ(blocked.entries[0]->name, "Ada");
    EXPECT_EQ(blocked.entries[0]->level, 12);
    EXPECT_EQ(blocked.entries[0]->power, 900);
    EXPECT_FALSE(blocked.isArriveLimit());
    EXPECT_FALSE(blocked.isThereupon(""));

    // Removing a uid that is not in the list is allowed and leaves the other entries alone.
    blocked.removeFromList("99");
    EXPECT_EQ(blocked.entries.size(), 1u);
    // A whole list replaces the old one instead of adding to it: 7 is gone, and 1 and 2 alone
    // bring the list to its limit of 2.
    blocked.analysis(list({dict({{"uid", "1"}}), dict({{"uid", "2"}})}));
    EXPECT_FALSE(blocked.isThereupon("7"));
    EXPECT_TRUE(blocked.isArriveLimit());
    blocked.removeFromList("1");
    EXPECT_FALSE(blocked.isThereupon("1"));
    // Uid 2 is still listed at this point, so the check shows that a null list clears the entries
    // rather than being ignored.
    blocked.analysis(nullptr);
    EXPECT_TRUE(blocked.entries.empty());
}

TEST_F(CityRecordsTest, TroopKindsReadTheirRowAndUpdates)
{
    // The row gives neither a power nor a level. Power falls back to 1, and the level 5 is taken
    // from the end of the id 100105. The stone cost comes from the key "copper".
    troopsInfo soldier(dict({{"id", "100105"}, {"copper", "30"}, {"attack", "12"}, {"free", "100"}}));
    EXPECT_FLOAT_EQ(soldier.power, 1.0f);
    EXPECT_EQ(soldier.idLevel, 5);
    EXPECT_EQ(soldier.stoneCost, 30);
    EXPECT_TRUE(soldier.isSoldier);
    EXPECT_EQ(soldier.getTrueItemId(), "100105");
    EXPECT_EQ(soldier.getsBodyIcon(), "arm100105.png");
    EXPECT_EQ(soldier.getsHeadIcon(), "arm100105_small.png");
    // A given zero is kept; the fallback to 1 is for a row without the key.
    EXPECT_FLOAT_EQ(troopsInfo(dict({{"power", "0"}})).power, 0.0f);

    // An update does not redo what the row settled: the id ending in 07 leaves the level at 5 and
    // "copper" no longer touches the cost, while attack is taken.
    soldier.setTroopsInfo(dict({{"id", "100207"}, {"copper", "99"}, {"attack", "20"}}));
    EXPECT_EQ(soldier.idLevel, 5);
    EXPECT_EQ(soldier.stoneCost, 30);
    EXPECT_EQ(soldier.attack, 20);
    // In an update the cost is read from "stone" instead. The fraction of the finish time is cut
    // off, not rounded: 1700.9 becomes 1700.
    soldier.setTroopsInfo(dict({{"stone", "44"}, {"finish", "1700.9"}, {"train", "20"}}));
    EXPECT_EQ(soldier.stoneCost, 44);
    EXPECT_EQ(soldier.trainEndTime, 1700);
    EXPECT_EQ(soldier.trainCount, 20);
    // Unlike an empty resource amount, an empty finish time is not skipped: it sets the end time
    // to 0. The count beside it is still taken as given, so no training is closed here.
    soldier.setTroopsInfo(dict({{"finish", ""}, {"train", "3"}}));
    EXPECT_EQ(soldier.trainEndTime, 0);
    EXPECT_EQ(soldier.trainCount, 3);
}

TEST_F(CityRecordsTest, EndingATrainingMovesTheTrainedCountUnlessQuiet)
{
    troopsInfo loud(dict({{"id", "100101"}, {"free", "100"}, {"train", "20"}, {"finish", "5000"}}));
    // The copy is made before either call, so both records start with 100 free, 20 in training and
    // an end time of 5000.
    troopsInfo quiet = loud;
    // An end time of 0 closes the training, and the 20 trained join the free ones: 100 + 20 = 120.
    loud.setEndTime(0, false);
    EXPECT_EQ(loud.freeCount, 120);
    EXPECT_EQ(loud.trainCount, 0);
    EXPECT_EQ(loud.trainEndTime, 0);
    // The quiet form clears the training count in the same way but adds nothing to the free count,
    // so the 20 have to reach it by other means, such as a count from the server.
    quiet.setEndTime(0, true);
    EXPECT_EQ(quiet.freeCount, 100);
    EXPECT_EQ(quiet.trainCount, 0);
    quiet.trainCount = 4;
    // A time other than 0 moves the end, cut to whole seconds, and leaves the 4 in training where
    // they are, although the call is not quiet.
    quiet.setEndTime(6000.5, false);
    EXPECT_EQ(quiet.trainEndTime, 6000);
    EXPECT_EQ(quiet.trainCount, 4);
}

TEST_F(CityRecordsTest, TroopAttributeTextsCopeWithShortAndMissingEntries)
{
    // Icons are separated by ";". Descriptions are separated by "|", and ";" then splits each into
    // a title and a text. The second description has no ";" and so lacks its text.
    loadTable(R"(<Group name="soldier">
        <row id="100101" featureicon="a.png;b.png" featuredescription="t1;d1|t2"/></Group>)");
    troopsInfo soldier(dict({{"id", "100101"}}));
    EXPECT_EQ(soldier.getsAttrIcon(1), "b.png");
    EXPECT_EQ(soldier.getsAttrIcon(2), "");
    EXPECT_EQ(soldier.getsAttrIcon(-1), "");
    std::vector<std::string> texts;
    // Calls append to the vector without clearing it, and each adds exactly two strings, so
    // callers can read it in pairs. Index 0 adds t1 and d1, index 1 adds t2 and an empty text, and
    // index 5, past the end, adds two empty strings.
    soldier.getsAttrDesc(0, texts);
    soldier.getsAttrDesc(1, texts);
    soldier.getsAttrDesc(5, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"t1", "d1", "t2", "", "", ""}));
}

TEST_F(CityRecordsTest, QueueKeysFollowTheQueueType)
{
    struct Case {
        const char* itemId;
        const char* type;
        std::string key;
    };
    // The key is the item id followed by the type in two digits: 7 and 3 give 703, 7 and 10 give
    // 710. An item id of 0 and the types 8 and 11 give no key. The last case yields 189558223103,
    // which no longer fits in 32 bits, so the key must not be computed as an int32_t.
    for (const Case& c : {Case{"7", "3", "703"}, Case{"7", "10", "710"}, Case{"0", "3", ""}, Case{"7", "8", ""},
                          Case{"7", "11", ""}, Case{"1895582231", "3", "189558223103"}}) {
        EXPECT_EQ(stackInfo(dict({{"itemId", c.itemId}, {"type", c.type}})).key, c.key) << c.itemId << "/" << c.type;
    }
    const stackInfo building(dict(
        {{"qid", "4"}, {"type", "0"}, {"itemId", "412003"}, {"bldType", "412000"}, {"pos", "3"}, {"isHelped", "0"}}));
    // For type 0 the building type replaces the given item id 412003, and the key appends the
    // position in three digits: 412000 and 3 give 412000003. Help can be asked for as long as
    // "isHelped" is not set.
    EXPECT_EQ(building.itemId, 412000);
    EXPECT_EQ(building.key, "412000003");
    EXPECT_TRUE(building.canAskHelp);
    EXPECT_FALSE(stackInfo(dict({{"isHelped", "1"}})).canAskHelp);
    EXPECT_EQ(stackInfo().type, 20) << "a record that no dictionary filled";
}

TEST_F(CityRecordsTest, QueueTimeCountsAgainstTheWorldTime)
{
    clock().setWallStart(5000);
    // The dictionary holds no times, so the result is the clock's own value, 5000, with nothing
    // taken off.
    const stackInfo training(dict({{"type", "1"}}));
    EXPECT_DOUBLE_EQ(training.getTime(), 5000.0);
}

class ItemRecordsTest : public RecordTest {
protected:
    // Sets the count and the stamps directly, past setCNT and SetDataFromServer, so a test starts
    // from exactly these values with nothing spent or dropped yet. Pass the stamps latest first:
    // expiry and spending both work from the end of the list, where the soonest must stand.
    ToolDataInfo itemWithStamps(int32_t count, std::vector<int32_t> stamps)
    {
        ToolDataInfo item(dict({{"id", "2001"}}));
        item.count = count;
        item.expiryStamps = std::move(stamps);
        return item;
    }
};

TEST_F(ItemRecordsTest, RowsGiveFlagsMakeValuesAndParameters)
{
    // The price loses its fraction. Empty parts of "para" are skipped without using up a number,
    // so 9 gets key 2, not 3. "para2" goes to the middle one of three fixed places, and the others
    // stay 0.
    const ToolDataInfo plain(dict({{"id", "2001"}, {"price", "12.7"}, {"para", "5;;9"}, {"para2", "4"}}));
    EXPECT_EQ(plain.idText, "2001");
    EXPECT_TRUE(plain.notGift);
    EXPECT_FLOAT_EQ(plain.price, 12.0f);
    EXPECT_EQ(plain.make1, -1);
    EXPECT_EQ(plain.paraByNumber, (std::map<int32_t, std::string>{{1, "5"}, {2, "9"}}));
    EXPECT_EQ(plain.paraValues, (std::vector<int32_t>{0, 4, 0}));
    const ToolDataInfo gift(dict({{"is_gift", "1"}, {"make", "3|4|5|6"}}));
    EXPECT_FALSE(gift.notGift);
    EXPECT_EQ(gift.make2, 4);
    // A part missing from "make" reads as -1, just like a missing "make". A record that never read
    // a row has 0 there instead, as the next check shows.
    EXPECT_EQ(ToolDataInfo(dict({{"make", "3|4"}})).make3, -1);
    EXPECT_EQ(ToolDataInfo().make1, 0);
}

TEST_F(ItemRecordsTest, ExpiredStampsDropFromTheEndAndTheirUnitsNeverTurnPermanent)
{
    clock().setWallStart(1000);
    ToolDataInfo item = itemWithStamps(5, {3000, 2000, 1000, 500});
    EXPECT_EQ(item.getCountWithLimitedTime(), 2); // 1000 equals now and counts as expired
    EXPECT_EQ(item.getCountPermanent(), 1) << "one unit of the five never had a stamp";
    // The limit reported is the soonest one still running: with 1000 and 500 gone, 2000 stands
    // last.
    EXPECT_EQ(item.getFirstTimeLimit(), 2000);
    EXPECT_EQ(item.getCNT(), 5) << "the count waits for the server's";

    // The only unit was a limited one: once it has run out there is nothing to list or use.
    ToolDataInfo single = itemWithStamps(1, {1000});
    EXPECT_EQ(single.getCountWithLimitedTime(), 0);
    EXPECT_EQ(single.getCountPermanent(), 0);
    EXPECT_EQ(single.getCNT(), 1);

    // The expired units are the soonest of all, so spending takes them before any running or permanent one.
    item.setCNT(4);
    EXPECT_EQ(item.expiryStamps, (std::vector<int32_t>{3000, 2000}));
    EXPECT_EQ(item.getCountPermanent(), 1);
    // Of the four units, two are running, one is permanent and one has expired. A bare count
    // leaves both running stamps in place, so the drop by two takes the expired unit and then the
    // permanent one.
    item.setItemCount(2);
    EXPECT_EQ(item.getCountPermanent(), 0) << "the two units left are the two running ones";
    EXPECT_EQ(item.getCountWithLimitedTime(), 2);
    item.setItemCount(4);
    EXPECT_EQ(item.getCountPermanent(), 2) << "units added without stamps are permanent";

    // The server's next count with its stamps is the whole account again.
    auto* entry = dict({{"count", "3"}});
    // The list replaces the stamps kept so far, so 2000 is gone. Three units with the single stamp
    // 3000 make one running and two permanent.
    entry->setObject(list({engine::String::create("3000")}), "timeList");
    item.SetDataFromServer(entry);
    EXPECT_EQ(item.getCountPermanent(), 2);
    EXPECT_EQ(item.getCountWithLimitedTime(), 1);
}

// Each case starts from units whose stamps the record has seen run out, then applies what the server's replies and the
// client's own spending do to the count. The sandbox keeps an expired stamp until it is asked for the expired units and
// spends from the end of its stamps, so it spends the expired units first; the record must end with the same
// permanent and running units as the sandbox's backpack.
TEST_F(ItemRecordsTest, UnitsThatRanOutAreSpentFirstAndPermanentOnesStay)
{
    clock().setWallStart(1000);
    // Names the call a change goes through: setCNT, setItemCount, or SetDataFromServer without and
    // with a "timeList".
    enum class Step { Cnt, ItemCount, ServerCount, ServerBag };
    struct Change {
        Step step;
        int32_t count;
        std::vector<int32_t> stamps; // only for a whole-bag entry
    };
    // The first count and stamps are the starting point; permanent and limited are what must be
    // left after all changes have run in order.
    struct Case {
        const char* what;
        int32_t count;
        std::vector<int32_t> stamps;
        std::vector<Change> changes;
        int32_t permanent;
        int32_t limited;
    };
    // At 1000 the stamp 900 has run out and 5000 has not. Three units with the stamp 900 are
    // therefore two permanent and one expired. Going to 2 spends the expired one and leaves both
    // permanent; going to 1 costs one permanent unit too. In the last case the count rises to 5
    // with the expired unit still in it, so 4 are permanent.
    const Case cases[] = {
        {"expiry then one use", 3, {900}, {{Step::Cnt, 2, {}}}, 2, 0},
        {"expiry then two uses: one permanent unit stays listed",
         3,
         {900},
         {{Step::Cnt, 2, {}}, {Step::Cnt, 1, {}}},
         1,
         0},
        {"expiry then two units used at once", 3, {900}, {{Step::Cnt, 1, {}}}, 1, 0},
        {"expiry then a reply's bare count", 3, {900}, {{Step::ItemCount, 2, {}}}, 2, 0},
        {"expiry then a server entry with only a count", 3, {900}, {{Step::ServerCount, 2, {}}}, 2, 0},
        {"expiry then the server's own expiry and its whole backpack", 3, {900}, {{Step::ServerBag, 2, {}}}, 2, 0},
        {"whole backpack before the server has expired the unit", 3, {900}, {{Step::ServerBag, 3, {900}}}, 2, 0},
        {"expiry beside a running unit, then a use", 4, {5000, 900}, {{Step::Cnt, 3, {}}}, 2, 1},
        {"expiry beside a running unit, then a bare count", 4, {5000, 900}, {{Step::ItemCount, 3, {}}}, 2, 1},
        {"expiry then every unit used", 3, {900}, {{Step::Cnt, 0, {}}}, 0, 0},
        {"expiry then a purchase of permanent units", 3, {900}, {{Step::Cnt, 5, {}}}, 4, 0},
    };
    for (const Case& c : cases) {
        ToolDataInfo item = itemWithStamps(c.count, c.stamps);
        item.getCountPermanent(); // the record sees the stamps run out
        for (const Change& change : c.changes) {
            switch (change.step) {
            case Step::Cnt:
                item.setCNT(change.count);
                break;
            case Step::ItemCount:
                item.setItemCount(change.count);
                break;
            case Step::ServerCount:
                item.SetDataFromServer(dict({{"count", std::to_string(change.count)}}));
                break;
            case Step::ServerBag: {
                auto* entry = dict({{"count", std::to_string(change.count)}});
                auto* stamps = engine::Array::create();
                for (const int32_t stamp : change.stamps) {
                    stamps->addObject(engine::String::create(std::to_string(stamp)));
                }
                // The list is attached even when it is empty: a present but empty list says that
                // no unit has a stamp, which differs from the bare count of the step above.
                entry->setObject(stamps, "timeList");
                item.SetDataFromServer(entry);
                break;
            }
            }
        }
        EXPECT_EQ(item.getCountPermanent(), c.permanent) << c.what;
        EXPECT_EQ(item.getCountWithLimitedTime(), c.limited) << c.what;
        // This is no equality because an expired unit stays in the count until it is spent: after
        // the purchase the count is 5, with 4 permanent and none running.
        EXPECT_GE(item.getCNT(), item.getCountPermanent() + item.getCountWithLimitedTime()) << c.what;
    }
}

TEST_F(ItemRecordsTest, CountChangesSpendTheSoonestStampsFirst)
{
    struct Case {
        int32_t from;
        int32_t to;
        std::vector<int32_t> stampsAfter;
        int32_t countAfter;
    };
    // Going from 5 to 3 drops the stamps 10 and 20. Going from 5 to 4 drops 10 although one unit
    // has no stamp, so permanent units are spent last. A rise leaves the stamps alone, and a
    // target below zero ends at 0.
    for (const Case& c : {Case{5, 3, {40, 30}, 3}, Case{5, 0, {}, 0}, Case{3, 5, {40, 30, 20, 10}, 5},
                          Case{5, -2, {}, 0}, Case{5, 4, {40, 30, 20}, 4}}) {
        ToolDataInfo item = itemWithStamps(c.from, {40, 30, 20, 10});
        item.setCNT(c.to);
        EXPECT_EQ(item.expiryStamps, c.stampsAfter) << c.from << " -> " << c.to;
        EXPECT_EQ(item.count, c.countAfter);
    }
}

TEST_F(ItemRecordsTest, ServerEntriesSetTheCountAndTheStamps)
{
    ToolDataInfo item = itemWithStamps(1, {9});
    // Without a "timeList" the entry says nothing about stamps, so 9 stays while the count goes
    // from 1 to 3.
    item.SetDataFromServer(dict({{"count", "3"}}));
    EXPECT_EQ(item.count, 3);
    EXPECT_EQ(item.expiryStamps, std::vector<int32_t>{9});
    auto* entry = dict({{"count", "2"}});
    entry->setObject(list({engine::String::create("70"), engine::String::create("60")}), "timeList");
    item.SetDataFromServer(entry);
    EXPECT_EQ(item.expiryStamps, (std::vector<int32_t>{70, 60}));
    // The dictionary made here uses "itemId" and "cnt", not the "id" and "count" that the record
    // is filled from.
    engine::Dictionary* asDictionary = item.toDic();
    EXPECT_EQ(asDictionary->valueForKey("itemId").getString(), "2001");
    EXPECT_EQ(asDictionary->valueForKey("cnt").getString(), "2");
}

TEST_F(ItemRecordsTest, GiftAndMerchantEntries)
{
    // What "value" holds depends on the type. For type 7 it is a nested dictionary with the item's
    // id and number; for type 1 it is the amount itself, and the id stays 0.
    auto* itemGift = dict({{"type", "7"}});
    itemGift->setObject(dict({{"id", "2001"}, {"num", "3"}}), "value");
    const ToolGiftInfo item(itemGift);
    EXPECT_EQ(item.id, 2001);
    EXPECT_EQ(item.num, 3);
    const ToolGiftInfo gold(dict({{"type", "1"}, {"value", "500"}}));
    EXPECT_EQ(gold.id, 0);
    EXPECT_EQ(gold.num, 500);
    // A missing type reads as 1, the same as in an entry built without a dictionary.
    EXPECT_EQ(BusinessToolInfo(dict({{"itemId", "5"}})).type, 1);
    EXPECT_EQ(BusinessToolInfo(dict({{"type", "2"}, {"price_hot", "8"}})).priceHot, 8);
    EXPECT_EQ(BusinessToolInfo().type, 1);
}

TEST_F(CityRecordsTest, SlotAndLandTileStates)
{
    // The same text is read as "unlock" by the slot and as "opened" by the tile.
    struct Case {
        const char* value;
        int32_t slotState;
        int32_t tileState;
    };
    // Each record starts in a state that no row gives, so that a value that leaves the state shows it.
    for (const Case& c : {Case{"0", 1, 1}, Case{"1", 2, 2}, Case{"2", 9, 16}, Case{"5", 9, 9}, Case{"", 1, 1}}) {
        subjectInfo slot;
        slot.state = 9;
        slot.SetDataFromXml(dict({{"unlock", c.value}}));
        // Both records turn "0" and an empty text into 1, and "1" into 2. They part at "2": the
        // tile goes to 16 while the slot keeps its 9. Neither knows "5", so both keep 9.
        EXPECT_EQ(slot.state, c.slotState) << c.value;
        BigSubjectInfo tile;
        tile.state = 9;
        tile.SetDataInfoFromXml(dict({{"opened", c.value}}));
        EXPECT_EQ(tile.state, c.tileState) << c.value;
    }
    EXPECT_EQ(subjectInfo(dict({{"unlock", "1"}})).state, 2) << "the constructor reads its row";
    const BigSubjectInfo tile(dict({{"id", "3"}, {"stone", "40"}, {"code", "1;2"}}));
    EXPECT_EQ(tile.stoneCost, 40);
    EXPECT_EQ(tile.code, "1;2");
    EXPECT_EQ(BigSubjectInfo(dict({})).code, "");
}

} // namespace
