// Using items: the checks, the use request and its reply.
#include "controller/city/ToolNewManager.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/items/UseChestWindow.h"

#include "DcePlayerModify.pb.h"
#include "DceUseItem.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <climits>
#include <string>

namespace {

// The floating hints of a refusal and of a use.
constexpr float kRefusalHintTime = 7;
constexpr float kUsedHintTime = 5;
constexpr int kHintOrder = INT_MAX;

/// The city's protection.
constexpr int kProtectionEffect = 340;
/// The world map scene.
constexpr int kWorldSceneId = 11;
/// Resource items of these sub-types need the main-building levels that open two of the resource bars.
constexpr int kIronResources = 2;
constexpr int kStoneResources = 3;
/// Resource items of this sub-type change the VIP state and the queues.
constexpr int kVipResources = 11;

constexpr const char* kMarchOutKey = "200280";
constexpr const char* kLevelNeededKey = "240018";
constexpr const char* kStaminaFullKey = "240033";
constexpr const char* kExcludedKey = "240032";
constexpr const char* kUsedTitleKey = "240012";
constexpr const char* kUsedTextKey = "240013";
constexpr const char* kResourceUsedKey = "240017";
// Error codes of a use that are shown once more in a panel.
constexpr const char* kShownAgainCodes[] = {"240021", "240022"};

void refuse(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kRefusalHintTime, 0, false, kHintOrder);
}

void showUsed(int itemId, const std::string& title, const std::string& text)
{
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(itemId)), title, text, kUsedHintTime, 0);
}

void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

std::string levelNeeded(int level, const ToolDataInfo& record)
{
    // The text takes the needed level first and the item's name second.
    return RegionalController::shared()->getLangForKey2(kLevelNeededKey, std::to_string(level), record.getName());
}

bool staminaIsFull()
{
    const WorldNewManager* store = WorldNewManager::getInstance();
    // Stamina above the maximum also counts as full.
    return store->stamina >= store->getStamyMaxValue();
}

/// The main-building level from which the HUD shows the iron or the stone bar, read at login.
int extraResourceLevel(int subType)
{
    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    return subType == kIronResources ? buildings->extraResLevel1 : buildings->extraResLevel2;
}

bool marchIsOut()
{
    return QueueNewManager::getInstance()->checkMarchListStatus();
}

} // namespace

// Leaves the local count alone, since retUseToolHandle sets it from the server's reply.
void ToolNewManager::sendUse(const ToolDataInfo& record, int count)
{
    DceUseItem request;
    request.set_type(UseItemOp::Use);
    request.set_itemid(record.id);
    request.set_itemcnt(count);
    request.set_itemtype(record.type);
    NetManager::getInstance()->SendMessage(kMessageId<DceUseItem>, request, true);
}

// Runs the refusals first, then takes one of two routes. With send, the request goes out and the
// count waits for the reply; without it, the units are taken off here, which suits callers that
// have already sent a request of their own. A refusal changes no count on either route.
bool ToolNewManager::useToolHandle(int itemId, int count, bool send, bool skipStateConfirm)
{
    ToolDataInfo* record = getToolInfoByIdHandle(itemId);
    // The record's own id is used from here on, so a negative itemId for time-limited units is not
    // passed further.
    const int id = record->id;
    // This check also keeps the subtraction on the local route from going below zero.
    if (record->getCNT() < count) {
        return false;
    }
    if (record->type == kStateType && record->type2 == kNoMarchStateType && marchIsOut()) {
        refuse(langText(kMarchOutKey));
        return false;
    }
    const int mainLevel = FunctionBuildingController::getInstance()->getMainBuildingLv();
    // Reaching the limit is enough: with cityLimit 10, main building level 9 is refused and level
    // 10 passes.
    if (mainLevel < record->cityLimit) {
        refuse(levelNeeded(record->cityLimit, *record));
        return false;
    }
    if (id == kStaminaItem && staminaIsFull()) {
        refuse(langText(kStaminaFullKey));
        return false;
    }
    // These two sub-types have a second level condition, on top of the item's own cityLimit.
    if (record->type == kResourceType && (record->type2 == kIronResources || record->type2 == kStoneResources)) {
        const int needed = extraResourceLevel(record->type2);
        if (mainLevel < needed) {
            refuse(levelNeeded(needed, *record));
            return false;
        }
    }
    if (record->type == kStateType && send && !skipStateConfirm) {
        // Stored before the panel can open, because onOkUseHandle takes no argument and reads the
        // item from this field.
        useStateToolId = id;
        // True means that the panel is open and its Yes will send the use, so sending here as well
        // would use the item twice. Without a conflict the call falls through to the normal send.
        if (checkUseStateToolHandle(id, engine::CallFunc::create(this, &ToolNewManager::onOkUseHandle))) {
            return false;
        }
    }
    if (send) {
        sendUse(*record, count);
        // The use reply is not relied on for these items: the VIP state and the queues are
        // requested separately, after the use request.
        if (record->type == kResourceType && record->type2 == kVipResources) {
            VipControl::getInstance()->requestVip();
            QueueNewManager::getInstance()->requestQueues();
        }
        return true;
    }
    record->setCNT(record->getCNT() - count);
    // The quiet item skips the tip, but its count still drops and both notifications still go out.
    if (id != kQuietItem) {
        showUsed(id, langText(kUsedTitleKey),
                 RegionalController::shared()->getLangForKey1(kUsedTextKey, record->getName()));
    }
    // Both notifications follow the subtraction, so listeners read the reduced count.
    post(kToolChanged);
    post(kToolDataRefresh, engine::Integer::create(id));
    return true;
}

bool ToolNewManager::checkUseStateToolHandle(int itemId, engine::CallFunc* callback)
{
    ToolDataInfo* record = getToolInfoByIdHandle(itemId);
    // The first parameter value names the buff row; an item without one cannot conflict and is
    // used without asking.
    const int buffId = record->paraValues.empty() ? 0 : record->paraValues.front();
    if (buffId < 1) {
        return false;
    }
    const engine::Dictionary* buff = RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(buffId));
    std::vector<std::string> excluded;
    // An exclusion text of "12|15" gives the effect ids 12 and 15, which are tested in that order
    // until one is found running.
    RVUsualMeths::splitStrByTag(dict_read::text(buff, "exclusion"), "|", excluded);
    WorldData* world = WorldData::shared();
    int conflict = 0;
    for (const std::string& effect : excluded) {
        const int effectId = engine::String(effect).intValue();
        const auto running = world->statusEffects.find(effectId);
        // An effect whose end time equals the current world time has already ended and does not
        // block the item.
        if (running != world->statusEffects.end() && running->second.endTime > world->getWorldTime()) {
            conflict = effectId;
            break;
        }
    }
    if (conflict < 1) {
        return false;
    }
    // The panel only asks; the use itself happens in the call-back, when the player agrees.
    YesNoPanel::showPanel(langText(kExcludedKey), callback, 0, false, nullptr, nullptr, "", "");
    return true;
}

void ToolNewManager::onOkUseHandle()
{
    // The panel's Yes sends one unit; the checks were made before the panel opened.
    sendUse(*getToolInfoByIdHandle(useStateToolId), 1);
}

// The passed item id is ignored, and the portrait item is used in its place. The result says
// nothing about whether the server accepted the change.
bool ToolNewManager::useItemChangePicHandle(int, const std::string& picture)
{
    DcePlayerModify request;
    request.set_type(PlayerOp::ChangePortrait);
    request.set_itemid(kPortraitItem);
    request.set_pic(RVUsualMeths::getPortraitIndexByPic(picture, false));
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    // With send false this takes one unit off locally and sends no DceUseItem, as the request
    // above already names the item.
    useToolHandle(kPortraitItem, 1, false, false);
    return true;
}

bool ToolNewManager::useItemChnageNameHandle(int itemId, const std::string& nickname, int gold)
{
    ToolDataInfo* record = getToolInfoByIdHandle(itemId);
    DcePlayerModify request;
    request.set_type(PlayerOp::Rename);
    request.set_nickname(nickname);
    // The id sent is the number in the record's text id, which addItems can replace, and not
    // itemId itself.
    request.set_itemid(engine::String(record->idText).intValue());
    request.set_gold(gold);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    // Without the item nothing is taken off locally; the gold amount travels in the request in
    // either case.
    if (record->getCNT() > 0) {
        useToolHandle(kRenameItem, 1, false, false);
    }
    return true;
}

// Applies a reply in a fixed order: the error exit, the new count, the tip or chest window, the
// effects, and last the refresh notification. Listeners of that last notification therefore find
// counts, states, stamina and VIP data already updated.
void ToolNewManager::retUseToolHandle(engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        post(kRemoveWaitingPanel);
        const std::string code = dict_read::text(reply, "errorCode");
        for (const char* shownAgain : kShownAgainCodes) {
            // Other error codes get no text here; the waiting panel is removed for them all the
            // same.
            if (code == shownAgain) {
                RVUsualMeths::flyTips(langText(code), engine::colors::kRed, 0.5F);
            }
        }
        // An error reply leaves the count and the effects untouched.
        return;
    }
    const int id = dict_read::integer(reply, "itemId");
    const int newCount = dict_read::integer(reply, "count");
    ToolDataInfo* record = getToolInfoByIdHandle(id);
    // Read before addItems overwrites it, because record points at the same entry.
    const int old = record->getCNT();
    // The empty text keeps the record's text id; the call also posts kToolChanged.
    addItems(id, newCount, "");
    std::string name = record->getName();
    // Going from 10 held to 7 adds " * 3" to the name, while a drop of one adds nothing. The
    // difference is taken in 64 bits so that extreme counts cannot overflow.
    if (const int64_t used = int64_t{old} - newCount; used > 1) {
        name += " * " + std::to_string(used);
    }
    switch (record->type) {
    case kResourceType:
        showUsed(id, "", RegionalController::shared()->getLangForKey1(kResourceUsedKey, name));
        break;
    // Chests get no tip, as the window opened below is given the reply instead.
    case kChestType:
        break;
    default:
        showUsed(id, langText(kUsedTitleKey), RegionalController::shared()->getLangForKey1(kUsedTextKey, name));
        break;
    }
    if (record->type == kChestType) {
        PopupWindowManager::getInstance()->addPopupView(UseChestWindow::create(reply), false, false, nullptr);
    }
    engine::Dictionary* effects = reply ? reply->objectAs<engine::Dictionary>("itemEffectObj") : nullptr;
    // Both ends of the id range belong to it. This stands outside the effects test, so it also
    // runs when the reply has no "itemEffectObj".
    if (id >= kFirstQueueItem && id <= kLastQueueItem) {
        QueueNewManager::getInstance()->openQueList(effects);
    }
    if (effects) {
        WorldData* world = WorldData::shared();
        if (const auto* states = effects->objectAs<engine::Array>("status")) {
            for (const auto& object : *states) {
                const auto* state = dynamic_cast<const engine::Dictionary*>(object.get());
                if (!state) {
                    continue;
                }
                const int effectId = dict_read::integer(state, "effNum");
                if (effectId == kProtectionEffect) {
                    world->playerInfo.protectEndTime = dict_read::number(state, "endTime");
                    // The new end time is stored in any scene, but the map is redrawn only while
                    // the world scene is showing and has a tile map.
                    if (SceneNewManager::getInstance()->getCurrentSceneId() == kWorldSceneId) {
                        if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getTileMap()) {
                            scene->getTileMap()->updateDynamicMap(engine::Vec2(-1, -1));
                        }
                    }
                }
                // Times are kept per sub-type, so when a reply lists several states, the last
                // one's times remain. The dictionary is created once and then overwritten in
                // place.
                if (record->type == kStateType) {
                    SafeObject<engine::Dictionary>& times = stateToolStatus[record->type2];
                    if (!times) {
                        times = engine::Dictionary::create();
                    }
                    times->setObject(engine::String::create(dict_read::text(state, "startTime")), "startTime");
                    times->setObject(engine::String::create(dict_read::text(state, "endTime")), "endTime");
                }
                // Adds the effect or overwrites the running one. checkUseStateToolHandle reads
                // these end times to find conflicts, so a state used now can block a later item.
                effectState& running = world->statusEffects[effectId];
                running.value = dict_read::integer(state, "effVal");
                running.effectId = effectId;
                running.stateId = dict_read::integer(state, "stateId");
                running.startTime = dict_read::integer(state, "startTime");
                running.endTime = dict_read::integer(state, "endTime");
            }
        }
        // Posted once, after the loop, so listeners see all states of the reply rather than a
        // partly updated set.
        if (record->type == kStateType) {
            post(kStatusTimeChanged, engine::Integer::create(record->type2));
        }
        if (dict_read::has(effects, "stamina")) {
            WorldNewManager* store = WorldNewManager::getInstance();
            store->stamina = dict_read::integer(effects, "stamina");
            // The time is read as a wider number and held at the int limits instead of wrapping.
            store->staminaTime = dict_read::saturatingInt(dict_read::number(effects, "lastStaminaTime"));
            world->worldConfig.staminaMax = dict_read::integer(effects, "maxStamina");
            // All three stamina values are set before listeners are told. The new stamina is also
            // what staminaIsFull compares at the next use.
            post("msg_currentStamine");
        }
        if (const auto* vip = effects->objectAs<engine::Dictionary>("vip")) {
            world->playerInfo.vipScore = dict_read::integer(vip, "score");
            world->playerInfo.vipEndTime = dict_read::integer(vip, "vipEndTime");
            // Comes after the score and end time are stored and before the notification, so the
            // effect is refreshed by the time listeners run.
            world->playerInfo.refreshVipEffect(false);
            post("vipDataUpdate");
        }
    }
    // The local route of useToolHandle posts the same notification, so windows can refresh in one
    // way for both routes.
    post(kToolDataRefresh, engine::Integer::create(id));
}
