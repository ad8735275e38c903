/*
 * Takes the server's messages as raw bytes with a number and brings each to the code that handles
 * it. RegisterHandle must run first: it makes HandleMessage the entry point for a range of ids.
 * HandleMessage then checks the id, finds its row in a constant table, creates an empty protobuf
 * message of the matching class, lets Parse fill it and calls the row's handler. The id ties the
 * parts together, so the class created for it and the class its row casts to must be the same. A
 * body that cannot be parsed is reported on screen and dropped, except for two ids.
 */
#include "event/DataManager.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/guide/NPCDialogController.h"
#include "net/NetManager.h"
#include "receive/ActivityRankReceive.h"
#include "receive/ActivityReceive.h"
#include "receive/ActivityThreeDaysReceive.h"
#include "receive/AdviseReceive.h"
#include "receive/AllianceOptReceice.h"
#include "receive/AlliancePushReceive.h"
#include "receive/AllianceTerritoryBuildReceive.h"
#include "receive/ArmyListReceive.h"
#include "receive/AuthReceive.h"
#include "receive/BagItemListReceive.h"
#include "receive/BaseModifyReceive.h"
#include "receive/BuyItemReceive.h"
#include "receive/ChallengeReceive.h"
#include "receive/ChargeReceive.h"
#include "receive/ChatBanReceive.h"
#include "receive/ChatReceive.h"
#include "receive/ChatRecordReceive.h"
#include "receive/EquipReceive.h"
#include "receive/GMMailReceive.h"
#include "receive/GetUserInfoReceive.h"
#include "receive/InitReceive.h"
#include "receive/LevyReceive.h"
#include "receive/LoadReceive.h"
#include "receive/LogoutReceive.h"
#include "receive/MailOptReceive.h"
#include "receive/MailPushReceive.h"
#include "receive/NetworkExceptionReceive.h"
#include "receive/NoticeReceive.h"
#include "receive/OnlineRewardReceive.h"
#include "receive/PayReceive.h"
#include "receive/PlayerModifyReceive.h"
#include "receive/PlayerPushReceive.h"
#include "receive/PopupGuideReceive.h"
#include "receive/QueueReceive.h"
#include "receive/RegionLstReceive.h"
#include "receive/ScienceListReceive.h"
#include "receive/SimpleRankReceive.h"
#include "receive/SysUserDataReceive.h"
#include "receive/TaskReceive.h"
#include "receive/TroopRewardReceive.h"
#include "receive/UseItemReceive.h"
#include "receive/VersionReceive.h"
#include "receive/VipReceive.h"
#include "receive/WorldMapReceive.h"
#include "receive/WorldPushReceive.h"

#include "MessageTable.h"

#include "DseActivityRank.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseArmyList.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBanUserChat.pb.h"
#include "DseBaseModify.pb.h"
#include "DseBuilding.pb.h"
#include "DseBuy.pb.h"
#include "DseCharge.pb.h"
#include "DseChat.pb.h"
#include "DseChatReord.pb.h"
#include "DseConscrip.pb.h"
#include "DseEffect.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"
#include "DseExceptionPush.pb.h"
#include "DseExperiment.pb.h"
#include "DseGMMail.pb.h"
#include "DseGetUserInfo.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseInit.pb.h"
#include "DseLoad.pb.h"
#include "DseLogout.pb.h"
#include "DseMailOpt.pb.h"
#include "DseMailPush.pb.h"
#include "DseNotice.pb.h"
#include "DseNpcOpt.pb.h"
#include "DseOLReward.pb.h"
#include "DseOperation.pb.h"
#include "DsePayPush.pb.h"
#include "DsePlayerModify.pb.h"
#include "DsePlayerPush.pb.h"
#include "DsePopup.pb.h"
#include "DsePower.pb.h"
#include "DsePushChat.pb.h"
#include "DseQueue.pb.h"
#include "DseRegionLst.pb.h"
#include "DseReward.pb.h"
#include "DseScienceLst.pb.h"
#include "DseSimpleRank.pb.h"
#include "DseSynUserData.pb.h"
#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"
#include "DseTroopsReward.pb.h"
#include "DseUseItem.pb.h"
#include "DseUserData.pb.h"
#include "DseVersion.pb.h"
#include "DseVip.pb.h"
#include "DseWeekSign.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "DseWorldPush.pb.h"

#include "engine/base/Color.h"

#include <fmt/printf.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

using google::protobuf::Message;

/// What a handler receives as its integer argument.
enum class Arg {
    Index, // the frame's index: the sequence number of the request it answers
    Zero,
    None, // the handler takes the message alone
};

using Call = void (*)(Message& message, int argument);

// One line of the protocol table: the message id, what to pass as the integer, and the adapter
// that calls the handler. The null default lets the check below the table catch a row written
// without a handler.
struct Row {
    int id = 0;
    Arg arg = Arg::None;
    Call call = nullptr;
};

// Gives handlers of different message classes one common signature, so that a single table can
// hold them. The handler is a template argument, so each pair of class and handler becomes a plain
// function of its own. The class also picks the overload: DseAdvise and DseAdvisePrompt both name
// AdviseReceive::handleResponse and reach different functions.
template <class M, void (*Handler)(M&, int)>
void withArgument(Message& message, int argument)
{
    // The cast is not checked at run time. M has to be the class that newMessageForId creates for
    // the row's id, or the behaviour is undefined; change the two together.
    Handler(static_cast<M&>(message), argument);
}

// The same adapter for handlers that take only the message. The integer is accepted to fit the
// common signature and then dropped.
template <class M, void (*Handler)(M&)>
void alone(Message& message, int)
{
    Handler(static_cast<M&>(message));
}

/// The protocol's table of incoming messages. Ids 522, 526, 550 and 574 carry nothing and have no row.
constexpr std::array kRows = {
    Row{512, Arg::Zero, withArgument<DseActivityRank, &ActivityRankReceive::handleResponse>},
    Row{513, Arg::Zero, withArgument<DseActivityThreeDays, &ActivityThreeDaysReceive::handleResponse>},
    Row{514, Arg::Zero, withArgument<DseAllianceMap, &AllianceTerritoryBuildReceive::handleResponse>},
    Row{515, Arg::Index, withArgument<DseAllianceOpt, &AllianceOptReceice::handleResponse>},
    Row{516, Arg::None, alone<DseAlliancePush, &AlliancePushReceive::handleResponse>},
    Row{517, Arg::None, alone<DseArmyList, &ArmyListReceive::handleResponse>},
    Row{518, Arg::Index, withArgument<DseAuthState, &AuthReceive::handleResponse>},
    Row{519, Arg::Index, withArgument<DseBagItemLst, &BagItemListReceive::handleResponse>},
    Row{520, Arg::Index, withArgument<DseBanUserChat, &ChatBanReceive::handleResponse>},
    Row{521, Arg::Index, withArgument<DseBaseModify, &BaseModifyReceive::handleResponse>},
    Row{523, Arg::None, alone<DseCharge, &ChargeReceive::handleResponseChallenge>},
    Row{524, Arg::Index, withArgument<DseChatRecord, &ChatRecordReceive::handleResponse>},
    Row{525, Arg::None, alone<DseConscrip, &LevyReceive::handleResponseLevy>},
    Row{527, Arg::None, alone<DseEquip, &EquipReceive::handleResponse>},
    Row{528, Arg::None, alone<DseEquipGain, &EquipReceive::handleResponsGain>},
    Row{529, Arg::None, alone<DseEquipUp, &EquipReceive::handleResponseUp>},
    Row{530, Arg::None, alone<DseEquipWear, &EquipReceive::handleResponseWear>},
    Row{531, Arg::Zero, withArgument<DseExceptionPush, &NetworkExceptionReceive::handleResponse>},
    Row{532, Arg::None, alone<DseExperiment, &ChallengeReceive::handleResponseChallenge>},
    Row{533, Arg::Zero, withArgument<DseGMMail, &GMMailReceive::handleGMMailResponse>},
    Row{534, Arg::Index, withArgument<DseGetUserInfo, &GetUserInfoReceive::handleResponse>},
    Row{535, Arg::Zero, withArgument<DseHeartbeat, &InitReceive::handleResponseHeartBeat>},
    Row{536, Arg::Index, withArgument<DseInit, &InitReceive::handleResponse>},
    Row{537, Arg::Index, withArgument<DseLoad, &LoadReceive::handleResponse>},
    Row{538, Arg::Zero, withArgument<DseLogout, &LogoutReceive::handleResponse>},
    Row{539, Arg::Index, withArgument<DseMailOpt, &MailOptReceive::handleResponse>},
    Row{540, Arg::Index, withArgument<DseMailPush, &MailPushReceive::handleResponse>},
    Row{541, Arg::None, alone<DseOperation, &ActivityReceive::handleResponseActivity>},
    Row{542, Arg::Zero, withArgument<DsePayPush, &PayReceive::handlePayPushResponse>},
    Row{543, Arg::Index, withArgument<DsePlayerModify, &PlayerModifyReceive::handleResponse>},
    Row{544, Arg::None, alone<DsePlayerPush, &PlayerPushReceive::handleResponse>},
    Row{545, Arg::None, alone<DsePower, &GetUserInfoReceive::handleUserPowerResponse>},
    Row{546, Arg::Index, withArgument<DsePushChat, &ChatReceive::handleResponse>},
    Row{547, Arg::Zero, withArgument<DseRegionLst, &RegionLstReceive::handleResponse>},
    Row{548, Arg::Index, withArgument<DseScienceLst, &ScienceListReceive::handleResponse>},
    Row{549, Arg::Zero, withArgument<DseSimpleRank, &SimpleRankReceive::handleResponse>},
    Row{551, Arg::Index, withArgument<DseSynUserData, &SysUserDataReceive::handleResponse>},
    Row{552, Arg::Zero, withArgument<DseTaskPush, &TaskReceive::handleTaskPushResponse>},
    Row{553, Arg::Zero, withArgument<DseTaskReward, &TaskReceive::handleTaskRewardResponse>},
    Row{554, Arg::Zero, withArgument<DseUseItem, &UseItemReceive::handleResponse>},
    Row{555, Arg::None, alone<DseUserData, &BaseModifyReceive::updateResource>},
    Row{556, Arg::None, alone<DseVersion, &VersionReceive::handleResponse>},
    Row{557, Arg::None, alone<DseVip, &VipReceive::handleResponseVip>},
    Row{558, Arg::None, alone<DseWeekSign, &ActivityReceive::handleResponseSign>},
    Row{559, Arg::Index, withArgument<DseWorldOpt, &WorldMapReceive::handleResponse>},
    Row{560, Arg::Index, withArgument<DseWorldPush, &WorldPushReceive::handleResponse>},
    Row{561, Arg::Zero, withArgument<DseNotice, &NoticeReceive::handleResponse>},
    Row{562, Arg::None, alone<DseChat, &ChatReceive::handleResponse>},
    Row{563, Arg::None, alone<DsePopup, &PopupGuideReceive::handleResponse>},
    Row{564, Arg::None, alone<DseNpcOpt, &NPCDialogController::handleMessage>},
    Row{565, Arg::None, alone<DseEffect, &EffectStatusControl::receiveMsg>},
    Row{566, Arg::Zero, withArgument<DseOLReward, &OnlineRewardReceive::handleResponse>},
    Row{567, Arg::None, alone<DseQueue, &QueueReceive::handleResponse>},
    Row{568, Arg::Index, withArgument<DseBuy, &BuyItemReceive::handleResponse>},
    Row{569, Arg::Index, withArgument<DseTroopsReward, &TroopRewardReceive::handleResponse>},
    Row{570, Arg::Index, withArgument<DseBuilding, &InitReceive::handleResponseBuilding>},
    Row{571, Arg::Index, withArgument<DseAdvise, &AdviseReceive::handleResponse>},
    Row{572, Arg::Index, withArgument<DseAdvisePrompt, &AdviseReceive::handleResponse>},
    Row{573, Arg::Index, withArgument<DseWorldPoint, &WorldMapReceive::worldPointReceive>},
    Row{575, Arg::None, alone<DseReward, &AllianceOptReceice::fortressReward>},
};

// Checked while compiling, so an incomplete row never reaches a running client. It looks at the
// handlers only: a repeated id would pass, and rowFor would then use the first of the two.
static_assert(std::ranges::all_of(kRows, [](const Row& row) { return row.call != nullptr; }),
              "every message with a row has its handler");

// Finds a row by comparing ids rather than by position, since the ids have gaps: 521 is at
// position 9 and 523 at position 10, not 11. The search walks the table from the start, which is
// cheap at 60 rows.
std::optional<Row> rowFor(int id)
{
    for (const Row& row : kRows) {
        if (row.id == id) {
            return row;
        }
    }
    // An id without a row, such as 522, ends here, and HandleMessage drops it without a report.
    return std::nullopt;
}

/// The heartbeat reply stamps the reply clock whatever its body holds.
constexpr int kHeartbeatReplyId = 535;
/// The login snapshot carries no result code: a body that breaks off is still taken in with what was read, as the
/// intake's readers treat every missing field as absent.
constexpr int kLoginSnapshotId = 536;

/// A message whose body failed to parse still reaches its handler.
bool takesPartialBody(int id)
{
    return id == kHeartbeatReplyId || id == kLoginSnapshotId;
}

/// The parse failure's text goes through a 256-byte buffer.
constexpr size_t kReportLimit = 255;

} // namespace

// The object is created on the first call, which C++ guarantees to happen once even with several
// threads, and lives until the program ends. Callers must not delete the pointer.
DataManager* DataManager::getInstance()
{
    static DataManager instance;
    return &instance;
}

// Both ends of the range are included. This range and the one HandleMessage checks are separate
// constants, so a new message needs an id inside both as well as a row in the table.
void DataManager::RegisterHandle()
{
    NetManager* connection = NetManager::getInstance();
    for (int id = kFirstRegisteredId; id <= kLastRegisteredId; ++id) {
        // The ids share one function, which tells them apart by the id it is given.
        connection->RegisterHandle(id, &DataManager::HandleMessage);
    }
}

// Handles one message from start to finish. An id out of range, without a row or without a message
// class is dropped silently; only a failed parse shows anything. The length serves the error text
// alone, as the parsing goes by the body's own size.
void DataManager::HandleMessage(int id, int index, unsigned int length, std::string& body)
{
    // One comparison covers both ends, because a negative difference turns into a huge unsigned
    // number. For a range of 512 to 575, id 511 gives -1, which becomes 4294967295 and exceeds 63,
    // while 575 gives exactly 63 and passes.
    if (static_cast<unsigned int>(id - kFirstServerId) > kLastServerId - kFirstServerId) {
        return;
    }
    // Looked up before the message is created, so ids that nobody handles cost no allocation.
    const std::optional<Row> row = rowFor(id);
    if (!row) {
        return;
    }
    // The id matched a row by now, so it lies between 512 and 575 and the narrowing to 16 bits
    // loses nothing.
    std::unique_ptr<Message> message = newMessageForId(static_cast<uint16_t>(id));
    if (!message) {
        return;
    }
    // A message that does not parse would reach its handler with its result code missing, which reads as success:
    // the error is shown and the handler skipped. The heartbeat reply, which reads nothing, still stamps, and the
    // login snapshot is taken in with what was read, so that the loading scene does not wait for ever.
    if (!Parse(*message, body, id, index, length) && !takesPartialBody(id)) {
        // Parse has already run and shown its error by this point, also for the two ids that are
        // let through.
        return;
    }
    // Zero and None both give 0. With index 7, the handler for 536 receives 7 and the one for 535
    // receives 0, while for 557 the adapter discards the number.
    const int argument = row->arg == Arg::Index ? index : 0;
    // The message belongs to this function and is destroyed when it returns, so a handler must
    // copy whatever it wants to keep.
    row->call(*message, argument);
}

// Fills the message from the body and tells whether that worked. On failure it shows the error and
// leaves the message with the fields read so far, which is what the login snapshot depends on.
// Whether to go on is the caller's decision.
bool DataManager::Parse(Message& message, std::string& body, const int& id, const int& index,
                        const unsigned int& length)
{
    // An empty body is no failure in itself: protobuf reads it as a message with its fields unset,
    // and reports an error only if the class has required fields.
    if (message.ParseFromString(body)) {
        return true;
    }
    // The announced length and the real size of the body stand side by side, so a difference
    // between them can be seen. Id 536 with index 7, length 120 and 118 bytes reads "MessageError
    // nType:536 nIndex:7 nLength120 strLen118 ".
    std::string text = fmt::sprintf("MessageError nType:%d nIndex:%d nLength%d strLen%d ", id, index,
                                    static_cast<int>(length), static_cast<int>(body.size()));
    // The limit of 255 leaves one byte of the 256 for the closing null. Four numbers of up to 11
    // characters make at most 87 characters with the present wording, so the cut matters once more
    // text is added.
    if (text.size() > kReportLimit) {
        text.resize(kReportLimit);
    }
    RVUsualMeths::flyTips(text, engine::colors::kRed, 0.5f);
    return false;
}
