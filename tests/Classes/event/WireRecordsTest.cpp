// Encodings of the shared records, worked out by hand, checked both ways: what we write, and what we read back.

#include "WireBytes.h"

#include "ExAllianceData.pb.h"
#include "ExBaseData.pb.h"
#include "ExFight.pb.h"
#include "ExLiteUser.pb.h"
#include "ExMailData.pb.h"
#include "WireText.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <vector>

using google::protobuf::util::MessageDifferencer;
using wiretest::build;
using wiretest::fromHex;
using wiretest::MessagePtr;
using wiretest::normalHex;
using wiretest::toHex;

namespace {

// One message and the exact bytes it must give. The owned message makes the case movable but not
// copyable.
struct EncodingCase {
    const char* what;
    MessagePtr message;
    const char* hex;
};

// Cases are pushed one at a time because an initializer list would have to copy them. A tag is
// field number times 8 plus wire type, written as a varint, so numbers from 16 on need two bytes.
std::vector<EncodingCase> encodingCases()
{
    std::vector<EncodingCase> cases;
    cases.push_back(
        {"a value set to 0 is present and written", build<ExEnergy>([](auto& m) { m.set_energy(0); }), "08 00"});
    // Field 17 with wire type 2 is 17 * 8 + 2 = 138, split into 8A 01. Then come length 1 and 35,
    // the character "5".
    cases.push_back({"a constant set's k7 has a two-byte tag", build<ExGameConstantSet>([](auto& m) {
                         m.set_key("vip");
                         m.set_k7("5");
                     }),
                     "1A 03 76 69 70 8A 01 01 35"});
    cases.push_back({"reward resources go one tag per element", build<ExReward>([](auto& m) {
                         m.add_res(100);
                         m.add_res(0);
                         m.add_res(5);
                     }),
                     "18 64 18 00 18 05"});
    cases.push_back({"equipment level set to its default of 1 is still written",
                     build<ExEquip>([](auto& m) { m.set_level(1); }), "20 01"});
    cases.push_back(
        {"recruitment switched off", build<ExAllianceBase>([](auto& m) { m.set_recruit(false); }), "40 00"});
    cases.push_back({"recruitment switched on", build<ExAllianceBase>([](auto& m) { m.set_recruit(true); }), "40 01"});
    // Tags 138, 248, 256 and 274 stand for fields 17, 31, 32 and 34. The added record is left
    // empty yet still written, as a tag with length 0.
    cases.push_back({"the alliance fields from 16 on take two-byte tags", build<ExAlliance>([](auto& m) {
                         m.set_leaderid("x");
                         m.set_helpcount(1);
                         m.set_militarynum(2);
                         m.add_record();
                     }),
                     "8A 01 01 78 F8 01 01 80 02 02 92 02 00"});
    cases.push_back({"operations-event item ids go one tag per element", build<ExRankReward>([](auto& m) {
                         m.add_itemid(5);
                         m.add_itemid(7);
                     }),
                     "50 05 50 07"});
    // 1 << 32 needs five groups of seven bits: four empty ones with the continuation bit, then 10,
    // which is 16 << 28.
    cases.push_back({"a building's boost end is 64-bit",
                     build<ExBuilding>([](auto& m) { m.set_effecttime(int64_t{1} << 32); }), "48 80 80 80 80 10"});
    // 1 << 31 just exceeds int32. Had the field been 32-bit, the value would turn negative and
    // take ten bytes instead of five.
    cases.push_back({"a king id beyond 32 bits keeps its sign",
                     build<ExUserArea>([](auto& m) { m.set_kingid(int64_t{1} << 31); }), "60 80 80 80 80 08"});
    cases.push_back({"a quest carries its reward as a sub-message",
                     build<ExTaskInfo>([](auto& m) { m.mutable_reward()->set_exp(5); }), "32 02 20 05"});
    cases.push_back({"a battle's cannon type set to its default of 1, then the side flag", build<ExFight>([](auto& m) {
                         m.set_cannontype(1);
                         m.set_batkside(true);
                     }),
                     "60 01 A0 01 01"});
    // 12.5 is 0x4029000000000000 as an IEEE double, sent lowest byte first after tag 11 (field 2,
    // wire type 1).
    cases.push_back({"a battle bonus value is a little-endian double",
                     build<ExFightEff>([](auto& m) { m.set_value(12.5); }), "11 00 00 00 00 00 00 29 40"});
    // An int32 is sign-extended to 64 bits before encoding, so -1 fills nine bytes of seven bits
    // and leaves one bit for the tenth.
    cases.push_back({"a negative position takes ten bytes", build<ExLiteUser>([](auto& m) { m.set_pos(-1); }),
                     "58 FF FF FF FF FF FF FF FF FF 01"});
    cases.push_back({"the alliance tag of a player summary has a two-byte tag",
                     build<ExLiteUser>([](auto& m) { m.set_allianceabbr("ab"); }), "82 01 02 61 62"});
    cases.push_back({"a battle report inside its mail", build<ExMail>([](auto& m) {
                         m.set_type(6);
                         m.mutable_battlemail()->set_win(true);
                     }),
                     "10 06 C2 01 02 20 01"});
    cases.push_back({"a battle report's point kind comes last with a two-byte tag", build<ExMail4Battle>([](auto& m) {
                         m.set_grid(1);
                         m.set_pttype(11);
                     }),
                     "10 01 A0 01 0B"});
    cases.push_back({"a scout report's resources and watchtower level", build<ExMail4Detect>([](auto& m) {
                         m.add_hasres(7);
                         m.set_watchlv(3);
                     }),
                     "28 07 80 01 03"});
    // Lengths nest: "hi" makes a chat of 4 bytes, and with its own tag and length plus the two
    // bytes of the line type the line comes to 8.
    cases.push_back({"a conversation page with one invitation line", build<ExMail4Chat>([](auto& m) {
                         m.set_frdname("b");
                         auto* line = m.add_content();
                         line->set_mail4chattype(1);
                         line->mutable_chat()->set_content("hi");
                     }),
                     "12 01 62 22 08 08 01 52 04 12 02 68 69"});
    // 300 is 2 * 128 + 44, so the low group goes first as AC (44 plus the continuation bit) and 02
    // follows.
    cases.push_back({"trade amounts, a negative one among them", build<ExMail4AlnTradeMailContent>([](auto& m) {
                         m.add_rescnt(0);
                         m.add_rescnt(-5);
                         m.add_rescnt(300);
                     }),
                     "30 00 30 FB FF FF FF FF FF FF FF FF 01 30 AC 02"});
    return cases;
}

// Writing is compared as bytes and reading as messages, so a mistake made alike in both directions
// cannot cancel out.
TEST(WireRecords, EncodeAndDecodeAsWorkedOutByHand)
{
    for (const auto& c : encodingCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toHex(rvEncode(*c.message)), normalHex(c.hex));

        // New() makes an empty message of the same concrete type, which the base pointer alone
        // does not reveal.
        MessagePtr parsed(c.message->New());
        ASSERT_TRUE(parsed->ParseFromString(fromHex(c.hex)));
        // Equals also compares presence: a level set to its default of 1 differs from a level
        // never set.
        EXPECT_TRUE(MessageDifferencer::Equals(*parsed, *c.message)) << parsed->ShortDebugString();
    }
}

// A parser must take a repeated number in either form, whichever the field declares. Writing it
// again gives one tag per element.
TEST(WireRecords, PackedListsReadLikeUnpackedOnes)
{
    ExReward reward;
    // 1A is field 3 with wire type 2: three bytes holding 100, 0 and 5.
    ASSERT_TRUE(reward.ParseFromString(fromHex("1A 03 64 00 05")));
    EXPECT_EQ(toHex(rvEncode(reward)), "18 64 18 00 18 05");

    ExRankReward rank;
    // Both forms mixed in one field: a packed block with 5, then a plain element 7, appended in
    // order of arrival.
    ASSERT_TRUE(rank.ParseFromString(fromHex("52 01 05 50 07")));
    EXPECT_EQ(toHex(rvEncode(rank)), "50 05 50 07");
}

TEST(WireRecords, NonZeroDefaultsHoldWhileAbsent)
{
    ExEquip equip;
    EXPECT_EQ(equip.level(), 1);
    EXPECT_FALSE(equip.has_level());

    ExAllianceBase base;
    EXPECT_TRUE(base.recruit());
    // Moves the value away from its default so that Clear() has something to undo; it must bring
    // back true, not a zeroed false.
    base.set_recruit(false);
    base.Clear();
    EXPECT_TRUE(base.recruit());
    EXPECT_FALSE(base.has_recruit());

    ExFight fight;
    // Only field 1 is present, so the cannon type reads 1 without having been sent, and writing
    // must not add it.
    ASSERT_TRUE(fight.ParseFromString(fromHex("08 02")));
    EXPECT_EQ(fight.cannontype(), 1);
    EXPECT_EQ(toHex(rvEncode(fight)), "08 02");

    // Reading a default does not make the field present, so these three encode to nothing. The
    // list type is spelled out because the pointers have different types.
    for (const google::protobuf::Message* empty :
         std::initializer_list<const google::protobuf::Message*>{&equip, &base, &ExFight::default_instance()}) {
        EXPECT_EQ(rvEncode(*empty), "") << empty->GetTypeName();
    }
}

// Each input puts an unassigned number before an assigned one. The unknown field must survive and
// move behind the known one, even where its number is lower, as 2 before 6 in ExReward.
TEST(WireRecords, UnassignedNumbersStayUnknownAndGoLast)
{
    struct Case {
        MessagePtr message;
        const char* in;
        const char* out;
    };
    Case cases[] = {
        {std::make_unique<ExReward>(), "10 07 32 00", "32 00 10 07"},
        {std::make_unique<ExTaskInfo>(), "20 09 32 00", "32 00 20 09"},
        {std::make_unique<ExPay>(), "A0 01 01 98 02 01", "98 02 01 A0 01 01"},
        {std::make_unique<ExFight>(), "68 01 A0 01 01", "A0 01 01 68 01"},
        {std::make_unique<ExMail>(), "78 01 E0 02 01", "E0 02 01 78 01"},
        {std::make_unique<ExMail4Battle>(), "A8 01 05 A0 01 01", "A0 01 01 A8 01 05"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message->GetTypeName());
        ASSERT_TRUE(c.message->ParseFromString(fromHex(c.in)));
        // Exactly one: 0 would mean the number has been assigned, 2 that the other field is no
        // longer known.
        EXPECT_EQ(c.message->GetReflection()->GetUnknownFields(*c.message).field_count(), 1);
        EXPECT_EQ(toHex(rvEncode(*c.message)), normalHex(c.out));
    }
}

// SetLogHandler takes a plain function pointer, which cannot capture the test's local list, so the
// list is reached through this global. It is set only while keepLogLine is installed.
std::vector<std::string>* g_protobufLog = nullptr;

void keepLogLine(google::protobuf::LogLevel, const char*, int, const std::string& message)
{
    g_protobufLog->push_back(message);
}

TEST(WireRecords, TextThatIsNotUtf8PassesUnchangedAndUnlogged)
{
    std::vector<std::string> log;
    g_protobufLog = &log;
    auto* previous = google::protobuf::SetLogHandler(&keepLogLine);

    const std::string bad = "\xFF\xFE";
    ExLiteUser user;
    // Field 2 with two bytes that cannot occur in UTF-8.
    const bool userParsed = user.ParseFromString(fromHex("12 02 FF FE"));
    const std::string userAgain = rvEncode(user);

    ExMail mail;
    // Field 40, the title, arrives before field 17, the other user, whose nickname holds the same
    // bytes. Output goes by field number, so the two swap places.
    const bool mailParsed = mail.ParseFromString(fromHex("C2 02 02 FF FE 8A 01 04 12 02 FF FE"));
    const std::string mailAgain = rvEncode(mail);

    // Restored before the first assertion: a failing ASSERT returns at once and would leave the
    // handler writing to a list that no longer exists.
    google::protobuf::SetLogHandler(previous);
    g_protobufLog = nullptr;

    ASSERT_TRUE(userParsed);
    EXPECT_EQ(user.nickname(), bad);
    EXPECT_EQ(toHex(userAgain), "12 02 FF FE");
    ASSERT_TRUE(mailParsed);
    EXPECT_EQ(mail.otheruser().nickname(), bad);
    EXPECT_EQ(mail.title(), bad);
    EXPECT_EQ(toHex(mailAgain), "8A 01 04 12 02 FF FE C2 02 02 FF FE");
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.empty()) << log.front();
}

} // namespace
