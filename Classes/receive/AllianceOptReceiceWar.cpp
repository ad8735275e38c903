// Help requests and the reward for helping, comment bans and the comment board, rallies, war results and
// reinforcements, and the fortress reward state.
#include "receive/AllianceOptReceice.h"

#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/ChatController.h"
#include "model/WorldData.h"
#include "receive/AllianceOptReceiceParts.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseAllianceOpt.pb.h"
#include "DsePushChat.pb.h"
#include "DseReward.pb.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include "Ext/RVLangText.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <string>

namespace {

using record_forms::Writer;

/// The resources of a help reward: wood, food, iron, silver and steel.
constexpr int kRewardResources = 5;

/// A comment becomes a line of the comment-board channel.
constexpr int32_t kCommentChannel = 3;
constexpr int32_t kCommentSubtype = 2;

// The presentation values of the floating hints.
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;

void hint(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kHintFirstValue, 0.0F, false, kHintNumber);
}

/// A ban or unban: the alliance's stored reply is replaced, the hint shown and the ban views told.
void storeBan(DseAllianceOpt& reply, const char* hintKey)
{
    // A refused ban changed nothing on the server, so the stored list stays as it was.
    if (reply.ret() != 0) {
        return;
    }
    UnionManager::getInstance()->storeBanList(std::to_string(reply.taralnid()), reply);
    hint(hintKey);
    alliance_opt::post("msg.allianBanData", nullptr);
}

} // namespace

void AllianceOptReceice::dealDisplayHelp(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Array* requests = engine::Array::create();
    engine::String* allianceId = record_forms::decimal(reply.selfaln().aln().id());
    const std::string& ownId = WorldData::shared()->playerInfo.uid;
    for (const ExAlnHelp& help : reply.help()) {
        record_forms::appendDict(requests)
            .text("name", help.name())
            .decimal("itemId", help.itemid())
            .object("allianceId", allianceId)
            .decimal("nowcount", help.helpcnt())
            .decimal("level", help.level())
            .decimal("qType", help.queuetype())
            .decimal("queueID", help.queueid())
            .decimal("updateTime", help.updatetime())
            .decimal("applyTM", help.applytm())
            .decimal("bldType", help.bldtype())
            .decimal("helpId", help.helpid())
            .text("senderId", help.senderid())
            .text("pic", RVUsualMeths::getPicByIndex(help.pic(), false))
            .decimal("maxcount", help.maxhelpcnt())
            .text("stats", help.senderid() == ownId ? "0" : "1")
            .object("isValid", engine::Bool::create(true))
            .text("picVer", "1");
    }
    alliance_opt::post("msg.get.displayhelp", requests);
}

void AllianceOptReceice::dealHelpMemberReward(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* reward = engine::Dictionary::create();
    packExReward(reward, reply.exreward());
    alliance_opt::post("msg.ALLIANCEHelp.back", reward);
}

void AllianceOptReceice::packExReward(engine::Dictionary* dict, ExReward reward)
{
    if (!dict || reward.res_size() < kRewardResources) {
        return;
    }
    for (int kind = 0; kind < kRewardResources; ++kind) {
        const int64_t amount = reward.res(kind);
        if (amount >= 1) {
            dict->setObject(engine::Integer::create(record_forms::low32(amount)), kind);
        }
    }
}

void AllianceOptReceice::getShieldAllianceBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() != 0) {
        return;
    }
    const std::string key = std::to_string(reply.taralnid());
    UnionManager::getInstance()->storeBanList(key, reply);
    alliance_opt::post("msg.allianBanData", record_forms::text(key));
}

void AllianceOptReceice::addAllianBan(DseAllianceOpt& reply, int)
{
    storeBan(reply, "110700");
}

void AllianceOptReceice::removeAllianBan(DseAllianceOpt& reply, int)
{
    storeBan(reply, "110701");
}

void AllianceOptReceice::checkCommentEnable(DseAllianceOpt& reply, int)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* permission = engine::Dictionary::create();
    Writer(permission).decimal("enable", reply.enable());
    alliance_opt::post("CHECK_ALLIANCE_MSG", permission);
}

void AllianceOptReceice::addAllianceCommentBack(DseAllianceOpt& reply, int index)
{
    getAllianceCommentBack(reply, index);
}

void AllianceOptReceice::getAllianceCommentBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() != 0) {
        return;
    }
    // The newest comment comes first; the board files the oldest first.
    for (int i = reply.comment_size() - 1; i >= 0; --i) {
        const ExAlnComment& comment = reply.comment(i);
        ExChatInfo line;
        line.set_type(kCommentChannel);
        line.set_subtype(kCommentSubtype);
        line.set_time(comment.time());
        line.set_content(comment.content());
        ExLiteUser* author = line.mutable_user();
        author->set_userid(comment.userid());
        author->set_nickname(comment.name());
        // The board's lines carry the alliance in the portrait field.
        author->set_pic(comment.alnid());
        // Fault mended: a reply for a board closed before it came left a board behind that nothing removed, and every
        // later pushed comment of that alliance landed in it. Nothing reads such a board: the next opening asks anew.
        ChatController* chat = ChatController::getInstance();
        if (ChatLines* board = chat->shownCommentBoard(std::to_string(comment.alnid()))) {
            chat->receiveChat(board, line);
        }
    }
}

void AllianceOptReceice::getAllianceWarBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Array* rallies = engine::Array::create();
    for (const ExAlnFightInfo& fight : reply.fightinfo()) {
        ReceiveUtil::parseAllianceTeamInfo(fight, record_forms::appendDict(rallies).dict());
    }
    engine::Dictionary* list = engine::Dictionary::create();
    Writer(list).object("list", rallies);
    alliance_opt::post("ALLIANCE_GET_ALLIANCE_WAR", list);
}

void AllianceOptReceice::getKickUnionBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() != 0) {
        return;
    }
    // Without a march there is no cell to remove.
    const ExAlnReinforceInfo* recalled = rvAt(reply.reinforceinfo(), 0);
    if (!recalled) {
        return;
    }
    engine::Dictionary* removal = engine::Dictionary::create();
    Writer(removal).object("marchid", engine::Integer::create(recalled->march().id()));
    alliance_opt::post("REMOVE_ONE_WAR_DETAIL_CELL", removal);
}

void AllianceOptReceice::getAllianceWarResult(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Array* results = engine::Array::create();
    for (const ExAllianceRecord& record : reply.record()) {
        record_forms::appendDict(results)
            .decimal("type", record.type())
            .text("attackAlliance", record.atkaln())
            .text("defenceAlliance", record.defaln())
            .text("attackUserName", record.atkusername())
            .text("defenceUserName", record.defusername())
            .decimal("time", record.time())
            .text("result", record.result() ? "1" : "0");
    }
    alliance_opt::runCallback(index, results);
}

void AllianceOptReceice::getYuanjunListBack(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Array* reinforcements = engine::Array::create();
    int64_t troops = 0;
    for (const ExAlnReinforceInfo& reinforcement : reply.reinforceinfo()) {
        engine::Dictionary* march = record_forms::appendDict(reinforcements).dict();
        ReceiveUtil::parseYuanJunInfo(reinforcement, march);
        troops += march->valueForKey("totalTroops").intValue();
    }
    engine::Dictionary* list = engine::Dictionary::create();
    Writer(list).object("list", reinforcements).decimal("forces", record_forms::clamp32(troops));
    alliance_opt::runCallback(index, list);
}

void AllianceOptReceice::fortressReward(DseReward& message)
{
    // The window parses its own copy; the bytes may hold zeros, which the string keeps.
    alliance_opt::post("msgFortressReward", engine::String::create(message.SerializeAsString()));
}
