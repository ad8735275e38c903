/*
 * Applies the server's answer to a change the player asked for. handleResponse shows the error
 * text if there is one, then finds the sub-handler for the operation type in a table; that handler
 * updates the shared player data in WorldData or the controllers and informs the views by
 * notification. The name check and the status list answer through the network manager's callback
 * instead, which is why they need the index.
 */
#include "receive/PlayerModifyReceive.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/ReceiveUtil.h"

#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <climits>
#include <string>

namespace {

constexpr int kLastErrorCode = 9999;
constexpr float kHintTime = 7;
constexpr int kHintOrder = INT_MAX;
/// The rename's result code of a name that is taken.
constexpr int kNameTaken = 2;
/// The talent tree whose save the notifications name.
constexpr const char* kTalentTree = "50000";
/// The talent reset item.
constexpr int kTalentResetItem = 200040;
/// The lord level reward rows are this plus the counter.
constexpr int kLordLevelRowBase = 100100;

using Sub = void (*)(DsePlayerModify&, int);
// Pairs an operation type with the static method that handles its reply.
struct SubHandler {
    int type = 0;
    Sub handler = nullptr;
};
constexpr SubHandler kSubHandlers[] = {
    {PlayerOp::Rename, &PlayerModifyReceive::changeNameBack},
    {PlayerOp::ChangePortrait, &PlayerModifyReceive::changePicBack},
    {PlayerOp::FirstNaming, &PlayerModifyReceive::guideChangeNameBack},
    {PlayerOp::CheckName, &PlayerModifyReceive::checkNameBack},
    {PlayerOp::CollectLevelUpReward, &PlayerModifyReceive::lordLevelUpBack},
    {PlayerOp::SaveTalentLevel, &PlayerModifyReceive::dealTalentSaveUp},
    {PlayerOp::ResetTalentTree, &PlayerModifyReceive::dealTalentReset},
    {PlayerOp::ActiveEffects, &PlayerModifyReceive::dealStatusList},
    {PlayerOp::CannonModel, &PlayerModifyReceive::dealCannonChange},
};

void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void hint(const char* key)
{
    RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey(key), kHintTime, 0, false, kHintOrder);
}

// Both name fields are kept equal, so a reader of either one sees the new name.
void setName(const std::string& name)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.name = name;
    player.nickName = name;
}

// Stores the index together with the picture derived from it, so the two cannot drift apart.
void setPortrait(int index)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.pic = RVUsualMeths::getPicByIndex(index, false);
    player.picType = index;
}

} // namespace

// A result from 1 to 9999 shows an error, yet the sub-handler still runs, because several of them
// must react to a refusal. Zero, negative and larger results show no error here. A type that is
// not in the table ends the loop with nothing further done.
void PlayerModifyReceive::handleResponse(DsePlayerModify& message, int index)
{
    if (message.ret() > 0 && message.ret() <= kLastErrorCode) {
        ReceiveUtil::showErrorMsg("PlayerModifyReceive", message.type(), message.ret());
    }
    for (const SubHandler& sub : kSubHandlers) {
        if (sub.type == message.type()) {
            sub.handler(message, index);
            return;
        }
    }
}

void PlayerModifyReceive::changeNameBack(DsePlayerModify& message, int)
{
    // Sent before the result is looked at, so listeners hear of a refused rename too. The
    // notification msg_change_player_NAME follows only after success.
    post("changeNameBack");
    if (message.ret() == 0) {
        setName(message.nickname());
        // Reached only on success; a refused rename removes no popup here.
        PopupWindowManager::getInstance()->removeLastPopupView();
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->refreshSelfName();
        }
        hint("120028");
        post("msg_change_player_NAME");
    } else if (message.ret() == kNameTaken) {
        hint("120008");
    }
}

void PlayerModifyReceive::changePicBack(DsePlayerModify& message, int)
{
    if (message.ret() != 0) {
        return;
    }
    setPortrait(message.pic());
    post("msg_change_player_pic");
}

void PlayerModifyReceive::guideChangeNameBack(DsePlayerModify& message, int)
{
    // Carries the result code, so a listener can tell success (0) from a refusal. On success the
    // portrait and the name are both stored before the two change notifications go out.
    post("guideChangeNameBack", engine::Integer::create(message.ret()));
    if (message.ret() != 0) {
        return;
    }
    setPortrait(message.pic());
    setName(message.nickname());
    post("msg_change_player_NAME");
    post("msg_change_player_pic");
}

// The answer goes to the callback registered under the index. A usable name gives an empty
// dictionary; a name that cannot be used adds "exist" with the text "-1".
void PlayerModifyReceive::checkNameBack(DsePlayerModify& message, int index)
{
    if (message.ret() != 0) {
        return;
    }
    auto* result = engine::Dictionary::create();
    if (!message.namecanuse()) {
        result->setObject(engine::String::create("-1"), "exist");
    }
    NetManager::getInstance()->executeCallbackFunc(index, result);
}

void PlayerModifyReceive::lordLevelUpBack(DsePlayerModify& message, int)
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == SceneNewManager::kNoScene || message.ret() != 0) {
        return;
    }
    WorldData* world = WorldData::shared();
    // The counter moves up by one for the reward just collected. With the counter at 4 and the
    // player at level 6 it becomes 5, which is below 6, so row 100105 is read next. At level 5 the
    // method would stop here, as no further reward has been reached.
    const int counter = ++world->lordInfo.levelUpRewardLevel;
    if (counter >= world->playerInfo.level) {
        return;
    }
    const engine::Dictionary* row =
        RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(kLordLevelRowBase + counter));
    // The next reward is announced only if its row names an item.
    if (!dict_read::text(row, "level_item").empty()) {
        post("delay.levelup.reward");
    }
}

// Both outcomes are passed to CommanderControl first and then to the views, under the talent
// tree's key.
void PlayerModifyReceive::dealTalentSaveUp(DsePlayerModify& message, int)
{
    if (message.ret() != 0) {
        CommanderControl::getInstance()->dealSaveCommanderSkillFail();
        post("helpSkillFAIL", engine::String::create(kTalentTree));
    } else {
        // The accepted save leaves the queue of saves awaiting an answer; were it kept, the next refusal would roll
        // back this accepted change in place of its own.
        CommanderControl::getInstance()->dealSaveCommanderSkillSuccess();
        post("helpSkillSuccess", engine::String::create(kTalentTree));
    }
}

void PlayerModifyReceive::dealTalentReset(DsePlayerModify& message, int)
{
    if (message.ret() != 0) {
        return;
    }
    // An item in the reply means that the reset used one up, so the local count drops by one but
    // not below zero. A reset without an item leaves the count alone.
    if (message.has_item()) {
        ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(kTalentResetItem);
        item->setCNT(std::max(item->getCNT() - 1, 0));
    }
    post("bracesskillSuccess");
}

void PlayerModifyReceive::dealStatusList(DsePlayerModify& message, int index)
{
    // Whatever the result: a refused list also empties the map and fills it from what the reply carries.
    auto& status = ToolNewManager::getInstance()->stateToolStatus;
    // The list in the reply replaces the old one whole, so a state that is missing from it
    // disappears from the map.
    status.clear();
    for (const ExState& state : message.state()) {
        auto* times = engine::Dictionary::create();
        times->setObject(engine::String::createWithFormat("%d", state.starttime()), "startTime");
        times->setObject(engine::String::createWithFormat("%d", state.endtime()), "endTime");
        // The key is the item type looked up from the effect's id. When two states give the same
        // type, the later one stays.
        status[RVUsualMeths::getItemType2ByEffectId(state.id())] = times;
    }
    // Called with no result object: the caller finds the new list in stateToolStatus, which is
    // full by now.
    NetManager::getInstance()->executeCallbackFunc(index, nullptr);
}

void PlayerModifyReceive::dealCannonChange(DsePlayerModify& message, int)
{
    if (message.ret() != 0) {
        // The turret page waits for an answer behind a full-screen panel without a time-out: told nothing of a
        // refusal, it would hold the whole screen for good.
        post("msg_change_player_cannotype_refused", engine::String::createWithFormat("%d", message.ret()));
        return;
    }
    // Stored before both notifications, so a listener that reads playerInfo finds the new type.
    WorldData::shared()->playerInfo.cannonType = message.cannontype();
    post("rv_notify_changePaoTa_state", engine::String::createWithFormat("%d", message.cannontype()));
    post("msg_change_player_cannotype", engine::String::createWithFormat("%d", message.cannontype()));
}
