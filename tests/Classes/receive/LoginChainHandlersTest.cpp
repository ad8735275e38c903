// The dispatcher and the login chain's handlers, fed frames as the connection hands them over.
#include "../net/NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/GCMAwardController.h"
#include "controller/event/MovementController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "event/DataManager.h"
#include "model/WorldData.h"
#include "receive/InitDataParse.h"
#include "receive/LogoutReceive.h"

#include "DceInit.pb.h"
#include "DceVersion.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "DseLogout.pb.h"
#include "DseVersion.pb.h"
#include "DseVip.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"

#include <google/protobuf/descriptor.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One frame taken apart, with the id and sequence already in host byte order so that they compare
// directly with message ids.
struct Queued {
    uint16_t id = 0;
    uint32_t sequence = 0;
    std::string body;
};

/// The request frames waiting in the connection's send buffer, oldest first.
std::vector<Queued> queuedRequests()
{
    // The bytes are copied and not consumed, so a second call in the same test returns the earlier
    // requests again, ahead of the new ones.
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    std::vector<Queued> requests;
    // A frame opens with eight bytes in network order: two of length, two of id and four of
    // sequence. The loop stops when fewer than eight are left.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint16_t length = 0;
        uint16_t id = 0;
        uint32_t sequence = 0;
        // Frames follow each other without padding, so a header may start at an odd address;
        // copying the bytes avoids a misaligned read.
        std::memcpy(&length, bytes.data() + at, 2);
        std::memcpy(&id, bytes.data() + at + 2, 2);
        std::memcpy(&sequence, bytes.data() + at + 4, 4);
        // The length field counts the id, the sequence and the body but not itself. A body of 10
        // bytes is announced as 16, and the next frame starts 18 bytes further on.
        const size_t bodyLength = ntohs(length) - 6u;
        requests.push_back({ntohs(id), ntohl(sequence), bytes.substr(at + 8, bodyLength)});
        at += 8 + bodyLength;
    }
    return requests;
}

template <class M>
void deliver(const M& message, int index = 0)
{
    // Partial serialization lets a test send a message whose required fields are missing, which is
    // how the parse failure below is set up.
    std::string body = message.SerializePartialAsString();
    // The length passed on follows the frame's own rule, body plus the six bytes of id and
    // sequence.
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

class LoginChainHandlers : public ::testing::Test {
protected:
    // The result is dropped: the call is made so that the connection manager exists before the
    // test body runs.
    void SetUp() override { NetManager::getInstance(); }

    nettest::FrameLoop loop;
};

TEST_F(LoginChainHandlers, APassAsksForTheVersionCheckOnce)
{
    WorldData::shared()->clientVersion = "1.4.2";
    DseAuthState pass;
    // All four fields are filled in because a pass without its required ones does not parse and
    // would never reach the handler, as the next test shows.
    pass.set_pass(true);
    pass.set_type(0);
    pass.set_leftmin(0);
    pass.set_todayfirstlogin(false);
    deliver(pass, 9);
    const auto requests = queuedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, kMessageId<DceVersion>);
    // The request is read back from the raw frame, so this also covers the version text travelling
    // from the world state into the bytes to be sent.
    DceVersion version;
    ASSERT_TRUE(version.ParseFromString(requests[0].body));
    EXPECT_EQ(version.type(), 1);
    EXPECT_EQ(version.cltversion(), "1.4.2");
}

TEST_F(LoginChainHandlers, ABodyThatDoesNotParseNeverReachesItsHandler)
{
    // A pass whose required fields are missing would read as a refusal of no kind, or worse.
    DseAuthState partial;
    partial.set_pass(true);
    deliver(partial);
    EXPECT_TRUE(queuedRequests().empty());
    // Not even a sequence number was used up, so no request was built and then discarded.
    EXPECT_EQ(NetManager::getInstance()->getNextSequence(), 0);
}

TEST_F(LoginChainHandlers, IdsWithoutAMessageAreDroppedUnread)
{
    // A varint whose value never comes: no message parses it, so every id that reads it shows the error panel.
    const std::string broken = "\x08";
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    std::string body = broken;
    // This control case comes first: the same byte under an id that has a message brings up the
    // error panel, so a count of 0 further down means the body was not read. The length 7 is one
    // body byte plus six.
    DataManager::HandleMessage(kMessageId<DseVip>, 0, 7, body);
    ASSERT_EQ(popups->getCurrViewCount(), 1) << "an id with a message reads its body";
    // The control's panel has to go, or the counts in the loop would start from 1.
    popups->removeAllPopupView();
    for (int id : {511, 522, 526, 550, 574, 576}) {
        // The handler takes the body by a reference it may change, so each round starts from a
        // fresh copy.
        body = broken;
        DataManager::HandleMessage(id, 0, 7, body);
        EXPECT_EQ(popups->getCurrViewCount(), 0) << id;
    }
    PopupWindowManager::purgeInstance();
}

TEST_F(LoginChainHandlers, TheVersionReplyIsKeptAndAsksForTheSnapshot)
{
    DseVersion reply;
    reply.set_downloadurl("https://example.org/app");
    reply.set_zipurl("https://example.org/res");
    reply.set_xmlversioncode("17");
    reply.set_updatetype(2);
    reply.set_srvversion("9.1");
    deliver(reply);
    const WorldData* world = WorldData::shared();
    EXPECT_EQ(world->appDownloadUrl, "https://example.org/app");
    EXPECT_EQ(world->resourceZipUrl, "https://example.org/res");
    EXPECT_EQ(world->xmlVersionCode, "17");
    EXPECT_EQ(world->updateType, 2);
    EXPECT_EQ(world->serverVersion, "9.1");
    const auto requests = queuedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, kMessageId<DceInit>);
    DceInit init;
    ASSERT_TRUE(init.ParseFromString(requests[0].body));
    // Zero is also what an unset number reads as, so the value alone could not tell English from a
    // request that left the language out.
    EXPECT_TRUE(init.has_language()) << "the language goes with the request, English too";
    EXPECT_EQ(init.language(), 0) << "English";

    // The player's chosen language goes with the request, by its number.
    engine::UserDefault::getInstance().setStringForKey(RegionalController::kPreferredLanguageKey, "fr");
    deliver(reply);
    // The preference is stored outside the world state, so it is put back before the checks, where
    // a failed assertion would leave the test early.
    engine::UserDefault::getInstance().setStringForKey(RegionalController::kPreferredLanguageKey, "");
    const auto again = queuedRequests();
    // The first request still waits in the send buffer, so the new one is the second entry.
    ASSERT_EQ(again.size(), 2u);
    ASSERT_TRUE(init.ParseFromString(again[1].body));
    EXPECT_EQ(init.language(), 1) << "French";
}

TEST_F(LoginChainHandlers, AVipReplyOfAnyKindTellsTheScreens)
{
    int posts = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The callback holds a reference to the local counter, so the observer must be removed before
    // this function returns; a later post would write to a dead variable.
    bus->addObserver(
        this, [&](engine::Ref*) { ++posts; }, "vipDataUpdate");
    for (int type : {0, 1, 2, 5}) {
        DseVip reply;
        reply.set_type(type);
        // One of the four replies carries a failure result, which must not keep the post back:
        // four replies, four posts.
        reply.set_ret(type == 2 ? -2 : 0);
        deliver(reply);
    }
    bus->removeObserver(this, "vipDataUpdate");
    EXPECT_EQ(posts, 4);
}

DseInit snapshot(const std::string& userId)
{
    DseInit init;
    init.set_userid(userId);
    return init;
}

TEST_F(LoginChainHandlers, TheSnapshotRunsItsLastFiveStepsOneAFrame)
{
    // The delivery itself does all the unframed work, and when it returns the counter already
    // stands one past the first framed step.
    deliver(snapshot("1000001"));
    InitDataParse* parser = InitDataParse::getRunning();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->getStep(), InitDataParse::kFirstFramedStep + 1);
    // Each frame moves the counter on by one. With five framed steps, F to F + 4, this loop takes
    // four frames, from F + 2 to F + 5, with the same parser alive throughout.
    for (int step = InitDataParse::kFirstFramedStep + 2; step <= InitDataParse::kLastStep + 1; ++step) {
        loop.frame();
        ASSERT_EQ(InitDataParse::getRunning(), parser);
        EXPECT_EQ(parser->getStep(), step);
    }
    // A counter one past the last step does not yet mean the parser is gone; it takes this fifth
    // frame to end it.
    loop.frame();
    EXPECT_EQ(InitDataParse::getRunning(), nullptr);
}

TEST_F(LoginChainHandlers, ASnapshotThatBreaksOffIsTakenInWithWhatWasRead)
{
    DseInit message = snapshot("1000001");
    message.set_name("Aldric");
    // Fields are read in the order of their bytes, so the name and level are already in the
    // message when the parser reaches the broken field behind them.
    message.set_level(7);
    // A varint field whose last byte never comes: the body fails to parse after the name and level.
    std::string body = message.SerializePartialAsString() + "\xa8\x01\xff";
    // Makes sure the body really is broken; if it parsed, the checks below would pass without
    // showing anything about a failed parse.
    ASSERT_FALSE(DseInit{}.ParseFromString(body));
    DataManager::HandleMessage(kMessageId<DseInit>, 0, static_cast<unsigned int>(body.size() + 6), body);
    ASSERT_NE(InitDataParse::getRunning(), nullptr) << "the intake runs rather than leaving the loading scene waiting";
    EXPECT_EQ(InitDataParse::getRunning()->getStep(), InitDataParse::kFirstFramedStep + 1);
    EXPECT_EQ(WorldData::shared()->playerInfo.name, "Aldric");
    EXPECT_EQ(WorldData::shared()->playerInfo.level, 7);
}

// A finished research's row is looked up by its id and level together; near the limits they stay apart.
TEST_F(LoginChainHandlers, AResearchAtTheLimitsLooksUpNoRowAndTheIntakeRuns)
{
    DseInit message = snapshot("1000001");
    ExScience* science = message.add_science();
    // This is the largest 32-bit number, so a key made by adding the level to it in 32 bits would
    // overflow and could land on another research's row.
    science->set_id(2147483647);
    science->set_level(761);
    deliver(message);
    ASSERT_NE(InitDataParse::getRunning(), nullptr);
    EXPECT_EQ(InitDataParse::getRunning()->getStep(), InitDataParse::kFirstFramedStep + 1);
}

TEST_F(LoginChainHandlers, TheSnapshotEndsAtTheChatBanReasonAndBringsNoActivityAwards)
{
    const google::protobuf::Descriptor* schema = DseInit::descriptor();
    // Both checks read the schema itself, so a field added to the message later fails here even if
    // no handler uses it.
    int highest = 0;
    for (int i = 0; i < schema->field_count(); ++i) {
        highest = std::max(highest, schema->field(i)->number());
    }
    EXPECT_EQ(highest, 72);
    EXPECT_EQ(schema->FindFieldByName("pushActivity"), nullptr);

    // A field 73 from the peer (a list whose element holds the text "a" in its field 1) is no field of the
    // snapshot: it is kept unread, and no award reaches the login data or the awards waiting to be collected.
    std::string body = snapshot("1000001").SerializePartialAsString() + std::string("\xca\x04\x03\x0a\x01\x61");
    // The added bytes are well formed, unlike those of the broken snapshot above. The tag ca 04
    // decodes to 586, which is 73 * 8 + 2: field 73, with a length in front. Three bytes follow,
    // and inside them 0a 01 61 is field 1 holding one byte, "a".
    DataManager::HandleMessage(kMessageId<DseInit>, 0, static_cast<unsigned int>(body.size() + 6), body);
    InitDataParse* parser = InitDataParse::getRunning();
    ASSERT_NE(parser, nullptr);
    ASSERT_NE(parser->getLoginDictionary(), nullptr);
    EXPECT_EQ(parser->getLoginDictionary()->objectForKey("pushActivity"), nullptr);
    // Five frames in one go, the same number that the step test needs, so the awards are looked at
    // only after the whole intake has run.
    for (int step = InitDataParse::kFirstFramedStep + 1; step <= InitDataParse::kLastStep + 1; ++step) {
        loop.frame();
    }
    ASSERT_EQ(InitDataParse::getRunning(), nullptr);
    EXPECT_TRUE(GCMAwardController::getInstance()->pendingAwards.empty());
}

TEST_F(LoginChainHandlers, ASnapshotIsIgnoredWhenMarkedOrWhileAGameRuns)
{
    // The mark is the user id itself: "-2" in place of a player's id stops the intake before a
    // parser is created.
    deliver(snapshot("-2"));
    EXPECT_EQ(InitDataParse::getRunning(), nullptr);
    // The second snapshot has an ordinary id that is accepted elsewhere, so only this flag can be
    // what turns it away.
    WorldData::shared()->isMainUiCreated = true;
    deliver(snapshot("1000001"));
    EXPECT_EQ(InitDataParse::getRunning(), nullptr);
}

TEST_F(LoginChainHandlers, TheSessionResetStopsTheIntakeAndKeepsOnlyWhatANewLoginNeeds)
{
    WorldData* world = WorldData::shared();
    world->fromCountry = "NO";
    world->channelId = "desktop";
    world->clientVersion = "1.4.2";
    world->sdkUserId = "acct-7";
    world->pendingChannel = "21102";
    world->serverList[3] = ServerDataInfo();
    world->updateType = 2;
    world->gameUid = "1000001";
    // These entries are set to something other than `kNone`, so finding `kNone` after the logout
    // proves that the reset reached into the nested lists as well.
    world->loginTreasure.canDraw = true;
    world->loginTreasure.result.at(0) = 2;
    world->loginTreasure.amount.at(3).at(4) = 10;
    // The event belongs to its controller, not to the world state, so the reset has to clear it
    // separately. This reference is read again after the logout, which relies on the object being
    // emptied in place.
    movementEventInfo& event = MovementController::getInstance()->getCurrentMovementEvent();
    event.id = "700001";
    event.maxPhase = 3;
    deliver(snapshot("1000001"));
    // The parser must be in the middle of its steps at this point, or its absence after the logout
    // would prove nothing.
    ASSERT_NE(InitDataParse::getRunning(), nullptr);
    world->cityStyle = 5; // the intake has set its own; the logout keeps what the city shows

    deliver(DseLogout{});
    EXPECT_EQ(InitDataParse::getRunning(), nullptr);

    // Checked before the queued switch to the loading scene, which reads the channel and version afresh.
    world = WorldData::shared();
    EXPECT_EQ(world->fromCountry, "NO");
    EXPECT_EQ(world->cityStyle, 5);
    EXPECT_EQ(world->channelId, "desktop");
    EXPECT_EQ(world->clientVersion, "1.4.2");
    EXPECT_EQ(world->sdkUserId, "acct-7");
    EXPECT_TRUE(world->pendingChannel.empty()) << "only the five values above are kept";
    EXPECT_TRUE(world->serverList.empty()) << "the server page asks for the list again";
    EXPECT_EQ(world->updateType, 0);
    EXPECT_TRUE(event.id.empty()) << "the score event of the account that left";
    EXPECT_EQ(event.maxPhase, 0);
    EXPECT_TRUE(world->gameUid.empty());
    EXPECT_FALSE(world->loginTreasure.canDraw) << "the login lottery of the account that left";
    EXPECT_EQ(world->loginTreasure.result.at(0), LoginTreasureList::kNone);
    EXPECT_EQ(world->loginTreasure.amount.at(3).at(4), LoginTreasureList::kNone);
    loop.frames(10); // the stopped parser runs no further step and goes with the frame's pool
    // The logout also takes the connection manager off the frame updates; the ten frames before
    // this check give anything still queued the time to schedule it again.
    EXPECT_FALSE(netlinks::scheduler().isUpdateScheduled(NetManager::getInstance()));
}

} // namespace
