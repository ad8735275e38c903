// The marches by id: whatever was added, erased or cleared, a look-up finds what the tree of marches holds, and the
// walk goes in the ids' order.
#include "controller/world/MarchStore.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Every id of `ids` is found in `store` exactly when `expected` holds it, and it is found as the very march that a
/// walk of the store reaches; the walk goes in the order of `expected`.
void expectSame(const MarchStore& store, const std::map<std::string, int>& expected,
                const std::vector<std::string>& ids)
{
    ASSERT_EQ(store.size(), expected.size());
    std::map<std::string, const MarchInfo*> walked;
    auto want = expected.begin();
    for (const auto& [id, march] : store) {
        EXPECT_EQ(id, want->first);
        EXPECT_EQ(march.paradeTag, want->second) << id;
        walked[id] = &march;
        ++want;
    }
    for (const std::string& id : ids) {
        const auto found = store.find(id);
        const bool held = expected.contains(id);
        ASSERT_EQ(found != store.end(), held) << id;
        EXPECT_EQ(store.contains(id), held) << id;
        EXPECT_EQ(store.count(id), held ? 1U : 0U) << id;
        if (held) {
            EXPECT_EQ(&found->second, walked.at(id)) << id;
        }
    }
}

struct RandomRun {
    int ids;
    int steps;
    unsigned seed;
};

class MarchStoreRandom : public testing::TestWithParam<RandomRun> {};

// Adds and erasures in every order fill the table's slots in runs that reach its end and go on at its start, empty
// them in the middle of such runs, and make the table again as it grows and shrinks.
TEST_P(MarchStoreRandom, FindsWhatTheTreeHoldsThroughAddsErasuresAndClears)
{
    const RandomRun run = GetParam();
    std::mt19937 random(run.seed);
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    std::vector<std::string> ids;
    for (int i = 0; i < run.ids; ++i) {
        ids.push_back("m" + std::to_string(random()));
    }
    MarchStore store;
    std::map<std::string, int> expected;
    int nextTag = 1;
    constexpr int kIdsCheckedEachStep = 16;
    constexpr int kWholeCheckEvery = 40;
    for (int step = 0; step < run.steps; ++step) {
        const std::string& id = ids[pick(ids.size())];
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
            store[id].paradeTag = nextTag;
            expected[id] = nextTag++;
            break;
        case 4: {
            const auto [at, added] = store.try_emplace(id);
            EXPECT_EQ(added, !expected.contains(id));
            if (added) {
                at->second.paradeTag = nextTag;
                expected[id] = nextTag++;
            }
            break;
        }
        case 5:
        case 6:
            EXPECT_EQ(store.erase(id), expected.erase(id));
            break;
        case 7:
        case 8:
            // Erasing while walking, as the frame tick does with the marches that have ended.
            for (auto at = store.begin(); at != store.end();) {
                if (at->second.paradeTag % 3 == int(step % 3)) {
                    expected.erase(at->first);
                    at = store.erase(at);
                } else {
                    ++at;
                }
            }
            break;
        case 9:
            if (pick(20) == 0) {
                store.clear();
                expected.clear();
            }
            break;
        default:
            break;
        }
        // Every id now and then; otherwise the one just touched and a few others.
        if (step % kWholeCheckEvery == 0) {
            expectSame(store, expected, ids);
        } else {
            std::vector<std::string> checked = {id};
            for (int i = 0; i < kIdsCheckedEachStep; ++i) {
                checked.push_back(ids[pick(ids.size())]);
            }
            expectSame(store, expected, checked);
        }
        if (testing::Test::HasFailure()) {
            FAIL() << "at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MarchStoreRandom,
                         testing::Values(RandomRun{12, 600, 1}, RandomRun{40, 800, 7}, RandomRun{400, 1500, 23},
                                         RandomRun{1500, 1200, 91}));

TEST(MarchStore, ACopyFindsItsOwnMarchesAndAMoveKeepsThem)
{
    MarchStore original;
    for (int i = 0; i < 30; ++i) {
        original["m" + std::to_string(i)].paradeTag = i;
    }
    const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (int i = 0; i < 40; ++i) {
            all.push_back("m" + std::to_string(i));
        }
        return all;
    }();
    std::map<std::string, int> expected;
    for (int i = 0; i < 30; ++i) {
        expected["m" + std::to_string(i)] = i;
    }

    MarchStore copy(original);
    original.erase("m3");
    original["m4"].paradeTag = 99;
    expectSame(copy, expected, ids);

    MarchStore assigned;
    assigned["other"].paradeTag = -1;
    assigned = copy;
    copy.clear();
    expectSame(assigned, expected, ids);

    // A store moved from is empty, finds nothing of what it gave away, and takes marches of its own again.
    MarchStore moved(std::move(assigned));
    expectSame(moved, expected, ids);
    expectSame(assigned, {}, ids);
    MarchStore movedInto;
    movedInto["m39"].paradeTag = 39;
    movedInto = std::move(moved);
    expectSame(movedInto, expected, ids);
    expectSame(moved, {}, ids);
    moved["m1"].paradeTag = 100;
    expectSame(moved, {{"m1", 100}}, ids);
    movedInto["m35"].paradeTag = 35;
    expected["m35"] = 35;
    expectSame(movedInto, expected, ids);
}

TEST(MarchStore, AStoreMadeOrReplacedFromAListFindsTheListsMarches)
{
    MarchInfo first;
    first.paradeTag = 1;
    MarchInfo second;
    second.paradeTag = 2;
    const std::vector<std::string> ids = {"a", "b", "c"};
    const MarchStore made = {{"b", second}, {"a", first}};
    expectSame(made, {{"a", 1}, {"b", 2}}, ids);

    MarchStore replaced;
    replaced["c"].paradeTag = 3;
    replaced = {{"b", second}};
    expectSame(replaced, {{"b", 2}}, ids);
}

// At exactly half full, an update of a march already in sight must not make the table again: doubling it for nothing
// costs memory, and can fail where the tree alone would not.
TEST(MarchStore, TheTableGrowsOnlyForANewMarchAndShrinksWhenFewAreLeft)
{
    MarchStore store;
    EXPECT_EQ(store.bucket_count(), 0U);
    for (const size_t marches : {8U, 16U, 32U, 64U}) {
        while (store.size() < marches) {
            store["m" + std::to_string(store.size())].paradeTag = int(store.size());
        }
        ASSERT_EQ(store.bucket_count(), marches * 2);
        store["m0"].paradeTag = -1;
        EXPECT_FALSE(store.try_emplace("m1").second);
        EXPECT_EQ(store.bucket_count(), marches * 2) << marches << " marches";
        EXPECT_EQ(store.size(), marches);
    }
    EXPECT_EQ(store.at("m0").paradeTag, -1);
    EXPECT_TRUE(store.try_emplace("new").second);
    EXPECT_EQ(store.bucket_count(), 256U);

    // A table more than eight times the marches is made again at the size they need.
    for (int i = 0; store.size() > 32; ++i) {
        store.erase("m" + std::to_string(i));
    }
    EXPECT_EQ(store.bucket_count(), 256U);
    store.erase("new");
    EXPECT_EQ(store.bucket_count(), 64U);
    std::map<std::string, int> expected;
    std::vector<std::string> ids = {"m0", "m32", "new"};
    for (int i = 33; i < 64; ++i) {
        expected["m" + std::to_string(i)] = i;
        ids.push_back("m" + std::to_string(i));
    }
    expectSame(store, expected, ids);
    store.clear();
    EXPECT_EQ(store.bucket_count(), 0U);
}

TEST(MarchStore, AtThrowsForAnIdItDoesNotHoldAndErasingTheEndOrAnUnknownIdChangesNothing)
{
    MarchStore store;
    EXPECT_EQ(store.find("m1"), store.end());
    EXPECT_THROW(store.at("m1"), std::out_of_range);
    store["m1"].paradeTag = 5;
    EXPECT_EQ(store.at("m1").paradeTag, 5);
    EXPECT_THROW(static_cast<const MarchStore&>(store).at("m2"), std::out_of_range);
    EXPECT_EQ(store.erase("m2"), 0U);
    EXPECT_EQ(store.erase(store.end()), store.end());
    EXPECT_EQ(store.size(), 1U);
    EXPECT_EQ(store.find("m1")->second.paradeTag, 5);
}

} // namespace
