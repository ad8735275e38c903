// Encodings of requests and world records, worked out by hand from the wire format, checked both ways.
#include "WireBytes.h"

#include "DceBaseModify.pb.h"
#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DceInit.pb.h"
#include "DceMailOpt.pb.h"
#include "DceOLReward.pb.h"
#include "DceSimpleRank.pb.h"
#include "DceWorldOpt.pb.h"
#include "ExUserWorld.pb.h"
#include "RequestOperations.h"
#include "WireText.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using google::protobuf::Message;

// One row of the table test. It holds a factory and not a message, so the test builds its own
// fresh instance when it runs.
struct EncodingCase {
    const char* name = "";
    std::function<std::unique_ptr<Message>()> build;
    const char* bytes = ""; // the expected body, in hex
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodingCase. Failures then show the case name.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

// M is named at the call because a lambda argument can't be used to deduce it. The returned
// closure keeps its own copy of fill, and its unique_ptr<M> converts to the base type that
// EncodingCase stores.
template <class M>
std::function<std::unique_ptr<Message>()> make(std::function<void(M&)> fill)
{
    return [fill] {
        auto msg = std::make_unique<M>();
        fill(*msg);
        return msg;
    };
}

// Each name becomes part of a test name, so it must be unique and made of letters and digits. The
// bytes are compared as text, so they need upper-case pairs split by single spaces. A tag is the
// field number times 8 plus the wire type: field 1 as a varint gives 08, field 4 as a string gives
// 22.
const EncodingCase kCases[] = {
    {"EmptyRequestHasNoBody", make<DceInit>([](DceInit&) {}), ""},
    {"ZeroIsWrittenWhenSet", make<DceInit>([](DceInit& m) { m.set_language(0); }), "08 00"},
    {"LanguageOfChinese", make<DceInit>([](DceInit& m) { m.set_language(12); }), "08 0C"},
    {"UserIdAsText", make<DceGetUserInfo>([](DceGetUserInfo& m) { m.set_userid("123456"); }),
     "0A 06 31 32 33 34 35 36"},
    {"NegativeIdTakesTenBytes", make<DceOLReward>([](DceOLReward& m) { m.set_id(OLRewardOp::StateQuery); }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"LeaderboardOfAlliances", make<DceSimpleRank>([](DceSimpleRank& m) { m.set_type(RankOp::AlliancePower); }),
     "08 00"},
    {"FirstChatHistoryPage", make<DceChatRecord>([](DceChatRecord& m) {
         m.set_type(ChatOp::Alliance);
         m.set_startindex(0);
         m.set_endindex(19);
     }),
     "08 02 18 00 20 13"},
    // Senders always set the required fields; a message without them still goes out with what it holds.
    {"ChatWithoutRequiredFields", make<DceChat>([](DceChat& m) { m.set_content("hi"); }), "22 02 68 69"},
    // Cancelling a queue writes the zeros of fields 2 to 10 between type and queueID.
    {"CancelQueueWithExplicitZeros", make<DceBaseModify>([](DceBaseModify& m) {
         m.set_type(BaseOp::CancelQueue);
         // Set second but written last: output follows field numbers, not the order of the
         // setters. queueID is field 11, so its tag is 58.
         m.set_queueid(7);
         m.set_scienceid(0);
         m.set_itemcount(0);
         m.set_itemid(0);
         m.set_gold(0);
         m.set_pos(0);
         m.set_count(0);
         m.set_armytype(0);
         m.set_bldtype(0);
         m.set_bldid(0);
     }),
     "08 23 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 07"},
    {"GuideStepTakesATwoByteTag", make<DceBaseModify>([](DceBaseModify& m) {
         m.set_type(BaseOp::SaveGuideStep);
         // Field 17 gives 17 * 8 = 136, which no longer fits in seven bits and becomes 88 01. The
         // value splits into 7-bit groups, lowest first: 6 + 52 * 128 + 59 * 16384 + 2097152 =
         // 3070470.
         m.set_guidestep(3070470);
     }),
     "08 52 88 01 86 B4 BB 01"},
    {"MailIdsAreUnpacked", make<DceMailOpt>([](DceMailOpt& m) {
         m.set_type(MailOp::Delete);
         // Each element repeats tag 28. A packed list would be 2A 02 07 09 instead.
         m.add_mailids(7);
         m.add_mailids(9);
     }),
     "08 1F 28 07 28 09"},
    {"NearestTargetSearch", make<DceWorldOpt>([](DceWorldOpt& m) {
         m.set_type(WorldOp::FindNearest);
         m.set_searchtartype(4);
         m.set_searchtarlv(3);
     }),
     "08 48 A0 01 04 A8 01 03"},
    {"TradeMarchOrder", make<DceWorldOpt>([](DceWorldOpt& m) {
         m.set_type(WorldOp::SendMarch);
         auto* order = m.mutable_marchuse();
         order->set_marchtype(MarchType::Trade);
         order->add_res(1000);
         // A zero element of a repeated field is still written, as 28 00, so the list keeps its
         // length and positions. It brings the nested order to the seven bytes announced after tag
         // 42.
         order->add_res(0);
     }),
     "08 15 42 07 08 04 28 E8 07 28 00"},
    {"RallyOrderWithTroops", make<DceWorldOpt>([](DceWorldOpt& m) {
         m.set_type(WorldOp::SendMarch);
         m.set_gridid(1030);
         auto* order = m.mutable_marchuse();
         order->set_marchtype(MarchType::Rally);
         order->set_waittimeidx(2);
         order->set_tarmarchid(0);
         // Lengths nest: the army line takes 5 bytes (08 0C 10 E8 07), and with its own tag and
         // length plus the three fields before it the order comes to 13, written 0D.
         auto* line = order->add_army();
         line->set_armyid(12);
         line->set_count(1000);
     }),
     "08 15 18 86 08 42 0D 08 08 10 02 18 00 22 05 08 0C 10 E8 07"},
    {"DeleteFavouriteByGridOnly", make<DceWorldOpt>([](DceWorldOpt& m) {
         m.set_type(WorldOp::DeleteFavorite);
         m.set_serverid(3);
         m.mutable_fpoint()->set_gridid(1502);
     }),
     "08 35 10 03 62 03 08 DE 0B"},
    {"ReinforcementWithMarchOnly",
     make<ExAlnReinforceInfo>([](ExAlnReinforceInfo& m) { m.mutable_march()->set_id(5); }), "42 02 08 05"},
    {"WatchtowerEntry", make<ExWatchtower>([](ExWatchtower& m) {
         m.set_marchid(9);
         // The sign extends to 64 bits, so -1 fills ten varint bytes after tag 10.
         m.set_arrivaltime(-1);
         m.mutable_march()->set_id(9);
         m.mutable_fight()->set_isatkside(true);
     }),
     "08 09 10 FF FF FF FF FF FF FF FF FF 01 52 02 08 09 5A 02 10 01"},
    {"MarchLegsAndRallyFlags", make<ExWorldMarch>([](ExWorldMarch& m) {
         m.add_blandsecs(30);
         m.add_blandsecs(45);
         m.set_returnfromtar(true);
         // Field 16 goes out before fields 18 and 19 although it is set last.
         m.set_teamid(2);
     }),
     "80 01 02 90 01 01 98 01 1E 98 01 2D"},
    {"CityTooStrongTakesThreeBytes", make<ExWPUserCity>([](ExWPUserCity& m) {
         m.set_citylv(5);
         m.set_targettoostrong(true);
     }),
     "20 05 A8 01 01"},
    {"SmallFortressPart", make<ExWorldPoint>([](ExWorldPoint& m) {
         m.set_pttype(11);
         // Field 21 is length-delimited here: 21 * 8 + 2 = 170, written AA 01, followed by a
         // length of 6.
         auto* fort = m.mutable_npcsmall();
         fort->set_state(1);
         fort->add_rewardstate(3);
         fort->add_rewardstate(4);
     }),
     "10 0B AA 01 06 10 01 38 03 38 04"},
};

class RequestEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(RequestEncoding, MatchesTheHandWorkedBytesBothWays)
{
    const auto built = GetParam().build();
    const std::string body = rvEncode(*built);
    EXPECT_EQ(wiretest::toHex(body), GetParam().bytes);

    // New() gives an empty message of the same concrete type, owned by the caller, so one test
    // body serves all request types.
    const std::unique_ptr<Message> parsed(built->New());
    // The partial parse is needed for ChatWithoutRequiredFields, since ParseFromString returns
    // false when a required field is missing.
    ASSERT_TRUE(parsed->ParsePartialFromString(body));
    // Equals also compares presence, so a field set to 0 differs from one left unset. The
    // explicit-zero cases depend on that.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*built, *parsed)) << parsed->DebugString();
}

INSTANTIATE_TEST_SUITE_P(Wire, RequestEncoding, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(RequestSchema, OnlyChatAndChatRecordHaveRequiredFields)
{
    DceChat chat;
    chat.set_content("hi");
    EXPECT_FALSE(chat.IsInitialized());
    chat.set_type(ChatOp::Kingdom);
    // Presence is what counts for a required field, so an explicit 0 satisfies it.
    chat.set_language(0);
    EXPECT_TRUE(chat.IsInitialized());

    DceChatRecord record;
    record.set_type(ChatOp::Kingdom);
    record.set_startindex(0);
    EXPECT_FALSE(record.IsInitialized());
    record.set_endindex(19);
    EXPECT_TRUE(record.IsInitialized());

    // A mail request embeds a mail record, which declares no required field either.
    DceMailOpt mail;
    // Calling the mutable accessor alone makes the empty record present, and IsInitialized then
    // checks inside it too.
    mail.mutable_mail();
    EXPECT_TRUE(mail.IsInitialized());
}

} // namespace
