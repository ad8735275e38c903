/*
 * Checks a seeded generator of server messages by drawing many shots from it and looking at the
 * totals. Each test builds its own `Forge` from a fixed seed, so no state passes between tests and
 * a failing draw can be repeated. The draws are tallied by id, kind or index first, and the
 * expectations on coverage and frequency are read from those tallies after the loop.
 */
#include "sandbox/hostile/HostileForge.h"

#include "MessageTable.h"

#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <algorithm>
#include <map>
#include <set>

namespace sandbox::hostile {
namespace {

constexpr int kDraws = 1500;

TEST(HostileForge, OneSeedForgesOneSequence)
{
    Forge a(7);
    Forge b(7);
    Forge c(8);
    const std::vector<uint32_t> asked = {3, 4, 5};
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const Shot x = a.next(asked, {});
        const Shot y = b.next(asked, {});
        const Shot z = c.next(asked, {});
        ASSERT_EQ(x.id, y.id);
        ASSERT_EQ(x.index, y.index);
        ASSERT_EQ(x.body, y.body);
        // One differing body in 200 draws is enough, since two seeds may well agree on single
        // draws.
        differs = differs || x.body != z.body;
    }
    EXPECT_TRUE(differs);
}

TEST(HostileForge, ReachesEveryListedIdAndEveryKindWithinBounds)
{
    Forge forge(1);
    const std::vector<uint32_t> asked = {10, 11, 12};
    // Index 11 is also in `asked`, which leaves 12 as an index that only `asked` supplies.
    const std::vector<SentFrame> sent = {{543, 11, "\x08\x01"}};
    std::set<uint16_t> ids;
    std::map<ShotKind, int> kinds;
    std::set<uint32_t> indexes;
    for (int i = 0; i < kDraws; ++i) {
        const Shot shot = forge.next(asked, sent);
        ids.insert(shot.id);
        ++kinds[shot.kind];
        indexes.insert(shot.index);
        EXPECT_LE(shot.body.size(), Forge::kMaxBody);
        if (shot.kind == ShotKind::Random) {
            auto message = newMessageForId(shot.id);
            // Fatal, because the next line dereferences the message.
            ASSERT_NE(message, nullptr) << shot.id;
            // The partial parse accepts a body that lacks required fields, but not malformed wire
            // data.
            EXPECT_TRUE(message->ParsePartialFromString(shot.body)) << shot.describe(i);
        }
        if (shot.kind == ShotKind::UnknownId) {
            const auto& listed = Forge::listedIds();
            EXPECT_EQ(std::find(listed.begin(), listed.end(), shot.id), listed.end()) << shot.id;
        }
    }
    for (uint16_t id : Forge::listedIds()) {
        // Disruptive ids are drawn too seldom to be demanded of this many draws.
        if (!Forge::isDisruptive(id)) {
            EXPECT_TRUE(ids.count(id)) << "id " << id;
        }
    }
    EXPECT_GT(kinds[ShotKind::Broken], 0);
    EXPECT_GT(kinds[ShotKind::UnknownId], 0);
    EXPECT_GT(kinds[ShotKind::Replay], 0);
    // Pushes, answers to what was asked, and answers to what never was.
    EXPECT_TRUE(indexes.count(0));
    EXPECT_TRUE(indexes.count(12));
    EXPECT_TRUE(std::any_of(indexes.begin(), indexes.end(), [](uint32_t i) { return i > 1'000'000; }));
}

// A logout, a kick, the snapshot and the like come all through a flood, but far more seldom than the rest.
TEST(HostileForge, DrawsTheSessionEndingIdsSeldom)
{
    Forge forge(5);
    constexpr int kLongDraws = 12000;
    std::map<uint16_t, int> counts;
    for (int i = 0; i < kLongDraws; ++i) {
        ++counts[forge.next({}, {}).id];
    }
    int regular = 0;
    int regularIds = 0;
    for (uint16_t id : Forge::listedIds()) {
        if (Forge::isDisruptive(id)) {
            EXPECT_GT(counts[id], 0) << "id " << id;
        } else {
            regular += counts[id];
            ++regularIds;
        }
    }
    // A second pass, as the mean needs the full sum. With 11000 regular draws over 100 ids the
    // mean is 110, so a disruptive id passes with 10 draws (100 < 110) and fails with 11.
    for (uint16_t id : Forge::listedIds()) {
        if (Forge::isDisruptive(id)) {
            EXPECT_LT(counts[id] * 10, regular / regularIds) << "id " << id;
        }
    }
}

TEST(HostileForge, DescribesAMessageWithItsTextForm)
{
    Forge forge(3);
    const Shot shot = forge.randomMessage(543, {});
    const std::string line = shot.describe(42);
    EXPECT_NE(line.find("message #42"), std::string::npos) << line;
    EXPECT_NE(line.find("id 543 DsePlayerModify"), std::string::npos) << line;
    Shot unknown;
    unknown.kind = ShotKind::UnknownId;
    unknown.id = 576;
    unknown.typeName = "-";
    // 0xff cannot occur in valid UTF-8, so the bytes are expected as hex.
    unknown.body = "\x01\xff";
    EXPECT_NE(unknown.describe(1).find("bytes 01ff"), std::string::npos) << unknown.describe(1);
}

} // namespace
} // namespace sandbox::hostile
