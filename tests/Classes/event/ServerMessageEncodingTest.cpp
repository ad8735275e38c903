// Server messages against encodings worked out by hand from their field numbers, labels and types.
#include <gtest/gtest.h>

#include <string>

#include "DseAllianceMap.pb.h"
#include "DseAuthState.pb.h"
#include "DseChatReord.pb.h"
#include "DseInit.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "WireBytes.h"
#include "WireText.h"

namespace {

using wiretest::fromHex;

template <class M>
M parsed(const std::string& body)
{
    M message;
    EXPECT_TRUE(message.ParseFromString(body));
    return message;
}

} // namespace

TEST(ServerMessageEncoding, AuthStateCarriesItsFourRequiredFields)
{
    // leftMin 525600, a year of minutes, is the varint a0 8a 20; reason "aGk=" is Base64 of "hi".
    const std::string body = fromHex("08 00 10 02 18 a0 8a 20 22 04 61 47 6b 3d 28 00");
    DseAuthState bar;
    bar.set_pass(false);
    bar.set_type(2);
    bar.set_leftmin(525600);
    bar.set_reason("aGk=");
    bar.set_todayfirstlogin(false);
    EXPECT_EQ(rvEncode(bar), body);

    const auto back = parsed<DseAuthState>(body);
    EXPECT_FALSE(back.pass());
    EXPECT_EQ(back.type(), 2);
    EXPECT_EQ(back.leftmin(), 525600);
    EXPECT_EQ(back.reason(), "aGk=");

    // A negative int32 takes ten bytes.
    DseAuthState negative = bar;
    negative.clear_reason();
    negative.set_leftmin(-1);
    EXPECT_EQ(rvEncode(negative), fromHex("08 00 10 02 18 ff ff ff ff ff ff ff ff ff 01 28 00"));
}

TEST(ServerMessageEncoding, AuthStateWithoutARequiredFieldFailsButKeepsWhatItRead)
{
    // pass and type only: leftMin and todayfirstlogin are missing.
    DseAuthState partial;
    EXPECT_FALSE(partial.ParseFromString(fromHex("08 01 10 01")));
    EXPECT_TRUE(partial.pass());
    EXPECT_EQ(partial.type(), 1);

    DseAuthState empty;
    EXPECT_FALSE(empty.ParseFromString(std::string()));
    EXPECT_FALSE(empty.pass());
}

TEST(ServerMessageEncoding, LoginSnapshotLevelUpDefaultsToOneAndWideNumbersStayWhole)
{
    const auto absent = parsed<DseInit>(std::string());
    EXPECT_FALSE(absent.has_levelup());
    EXPECT_EQ(absent.levelup(), 1);
    EXPECT_EQ(absent.cannontype(), 0);

    // levelUp is field 23: tag b8 01. region is field 10 (tag 50), payTotal field 16 (tag 80 01); 2^32 + 5 is the
    // varint 85 80 80 80 10.
    const std::string body = fromHex("50 85 80 80 80 10 80 01 85 80 80 80 10 b8 01 00");
    DseInit snapshot;
    snapshot.set_region(4294967301LL);
    snapshot.set_paytotal(4294967301LL);
    snapshot.set_levelup(0);
    EXPECT_EQ(rvEncode(snapshot), body);

    const auto back = parsed<DseInit>(body);
    EXPECT_TRUE(back.has_levelup());
    EXPECT_EQ(back.levelup(), 0);
    EXPECT_EQ(back.region(), 4294967301LL);
    EXPECT_EQ(back.paytotal(), 4294967301LL);
}

TEST(ServerMessageEncoding, AllianceBuildingKeepsItsTypedPartsAtTenTwentyAndThirty)
{
    // bld (1a) holds: alnID 7; centerEx empty (52 00); shopEx (a2 01) with one line whose uids are 2^31 and 2,
    // one tag each; templeEx (f2 01) whose queue has id 3.
    const std::string building = "08 07 52 00 a2 01 0a 1a 08 20 80 80 80 80 08 20 02 f2 01 04 0a 02 08 03";
    const std::string body = fromHex("10 05 1a 18 " + building);

    DseAllianceMap reply;
    reply.set_ret(5);
    auto* bld = reply.add_bld();
    bld->set_alnid(7);
    bld->mutable_centerex();
    auto* line = bld->mutable_shopex()->add_line();
    line->add_uid(2147483648LL);
    line->add_uid(2);
    bld->mutable_templeex()->mutable_queue()->set_id(3);
    EXPECT_EQ(rvEncode(reply), body);

    const auto back = parsed<DseAllianceMap>(body);
    EXPECT_EQ(back.ret(), 5);
    ASSERT_EQ(back.bld_size(), 1);
    EXPECT_TRUE(back.bld(0).has_centerex());
    ASSERT_EQ(back.bld(0).shopex().line_size(), 1);
    EXPECT_EQ(back.bld(0).shopex().line(0).uid(0), 2147483648LL);
    EXPECT_EQ(back.bld(0).templeex().queue().id(), 3);
    EXPECT_FALSE(back.has_back());
}

TEST(ServerMessageEncoding, AlliancePointsWriteOneTagPerValue)
{
    // A type sent as 0 stays present; alngrids (10) is tag 50, smallgrids (20) a0 01, smallaln (21) a8 01.
    const std::string body = fromHex("08 00 50 e9 0b 50 02 a0 01 05 a8 01 00");
    DseWorldPoint points;
    points.set_type(0);
    points.add_alngrids(1513);
    points.add_alngrids(2);
    points.add_smallgrids(5);
    points.add_smallaln(0);
    EXPECT_EQ(rvEncode(points), body);

    const auto back = parsed<DseWorldPoint>(body);
    EXPECT_TRUE(back.has_type());
    ASSERT_EQ(back.alngrids_size(), 2);
    EXPECT_EQ(back.alngrids(0), 1513);
    ASSERT_EQ(back.smallaln_size(), 1);
    EXPECT_EQ(back.smallaln(0), 0);

    // Field 16 of the world reply takes two tag bytes.
    DseWorldOpt opt;
    opt.mutable_fightinfo();
    EXPECT_EQ(rvEncode(opt), fromHex("82 01 00"));
}

TEST(ServerMessageEncoding, ChatHistoryCarriesChatLines)
{
    // infos (22) holds one line: type 2 (08 02), content "hi" (1a 02 68 69), randomid 7 at field 10 (50 07).
    const std::string body = fromHex("08 00 22 08 08 02 1a 02 68 69 50 07");
    DseChatRecord history;
    history.set_ret(0);
    auto* info = history.add_infos();
    info->set_type(2);
    info->set_content("hi");
    info->set_randomid(7);
    EXPECT_EQ(rvEncode(history), body);

    const auto back = parsed<DseChatRecord>(body);
    ASSERT_EQ(back.infos_size(), 1);
    EXPECT_EQ(back.infos(0).content(), "hi");
    EXPECT_EQ(back.infos(0).randomid(), 7);
    EXPECT_FALSE(back.infos(0).has_user());
}
