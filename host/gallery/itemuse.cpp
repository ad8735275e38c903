// The item-use windows: the speed-up page for a march and for a building queue, the building speed-up picker, the
// resource and stamina page, an opened chest, the item effect page, the recall page and a backpack item.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/items/BackpackWindow.h"
#include "view/popup/items/PropSpeedupWindow.h"
#include "view/popup/items/UseBackpackItemWindow.h"
#include "view/popup/items/UseCDToolWindow.h"
#include "view/popup/items/UseChestWindow.h"
#include "view/popup/items/UseItemStatusWindow.h"
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/items/UseToolWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace host {
namespace {

// Shows the item-use windows one by one, each fed with sample game state instead of a server's
// answers. An entry's lambda first writes what its window needs into the shared managers, then
// creates and opens the window; opensInPageFrame() wraps this and takes the name of a node in the
// page. The state outlives the lambda, so the shared close function removes the march, queue and
// status under the same ids that were used to set them up.
constexpr const char* kMarchId = "900001";
// One number ties the upgrade together: it is the building's key and item id, and as text the
// queue's key and the window's argument.
constexpr int kMainKey = 400000000;
constexpr int kBuildingQueue = 12;
constexpr int kStatusKind = 1;
constexpr int kStaminaMax = 100;
constexpr int kStaminaLeft = 35;

// Sets the counts outright and does not add to them, so showing an entry twice gives the same
// numbers. A count of 0 clears what an earlier entry may have left, so a list can mix owned and
// unowned items.
void hold(std::initializer_list<std::pair<int, int>> counts)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const auto& [id, count] : counts) {
        tools->getToolInfoByIdHandle(id)->setItemCount(count);
    }
}

/// The lord's stamina part-way down, as a signed-in player's is; the gallery's own start sends none.
void standInStamina()
{
    // The limit and the current value live in two different singletons, so both have to be set to
    // get 35 of 100.
    WorldData::shared()->worldConfig.staminaMax = kStaminaMax;
    WorldNewManager::getInstance()->stamina = kStaminaLeft;
}

/// A march of the player half-way to its target.
void standInMarch()
{
    const int now = static_cast<int>(WorldNewManager::getTime());
    MarchInfo& march = WorldNewManager::getInstance()->marches[kMarchId];
    march.uuid = kMarchId;
    march.marchType = 1;
    march.state = 0;
    // 600 before and 600 after the same clock reading puts the march at 600 of 1200, exactly
    // half-way.
    march.startTime = now - 600;
    march.endTime = now + 600;
    hold({{200450, 2}, {200220, 0}, {200221, 0}, {200003, 1}});
    WorldData::shared()->playerInfo.gold = 5000;
}

/// The keep being upgraded, with its queue and some owned speed-ups.
void standInUpgrade()
{
    WorldData* world = WorldData::shared();
    // Without a config row for 400010 the building is left out, but the queue below is still set
    // up.
    if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey("400010")) {
        BuildDataInfoFun keep(row);
        keep.itemId = kMainKey;
        keep.state = 4;
        world->buildings[kMainKey] = keep;
    }
    const int now = world->getWorldTime();
    stackInfo& queue = world->queues[kBuildingQueue];
    queue.qid = kBuildingQueue;
    queue.type = 0;
    // The queue names its building by this text, "400000000", while its own place in the map is
    // the queue id 12.
    queue.key = std::to_string(kMainKey);
    queue.uuid = "7001";
    // 1800 behind and 5400 ahead make 7200 in all, so the upgrade is a quarter done. updateTime
    // and endTime hold the same moment.
    queue.startTime = now - 1800;
    queue.updateTime = now + 5400;
    queue.endTime = queue.updateTime;
    hold({{200401, 3}, {200403, 1}, {200410, 2}, {200404, 0}});
    world->playerInfo.gold = 5000;
}

// Serves entries that seed different things: erasing a key that is absent does nothing, so no
// entry has to say what it set up.
void closeAll(Driver& driver)
{
    WorldNewManager::getInstance()->marches.erase(kMarchId);
    WorldData::shared()->queues.erase(kBuildingQueue);
    ToolNewManager::getInstance()->stateToolStatus.erase(kStatusKind);
    leavePageFrame(driver);
}

// Builds the reply of an opened chest as itemEffectObj, then reward, then a list of type and value
// pairs. Type "0" with 5000 and item 200403 both come twice, the item with counts 1 and 2, so the
// list holds five rewards of three kinds; summed, the repeated ones are 10000 and 3.
engine::Dictionary* chestReply()
{
    // value is a plain Ref because its shape depends on the type: a dictionary with id and count
    // for "7", a string amount for "0" and "1".
    const auto entry = [](const char* type, engine::Ref* value) {
        auto* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(type), "type");
        reward->setObject(value, "value");
        return reward;
    };
    const auto item = [](int id, int count) {
        auto* value = engine::Dictionary::create();
        value->setObject(engine::String::create(RV_ITOA(id)), "itemId");
        value->setObject(engine::String::create(RV_ITOA(count)), "rewardNum");
        return value;
    };
    auto* rewards = engine::Array::create();
    rewards->addObject(entry("7", item(200403, 1)));
    rewards->addObject(entry("0", engine::String::create("5000")));
    rewards->addObject(entry("1", engine::String::create("2500")));
    rewards->addObject(entry("0", engine::String::create("5000")));
    rewards->addObject(entry("7", item(200403, 2)));
    auto* effects = engine::Dictionary::create();
    effects->setObject(rewards, "reward");
    auto* reply = engine::Dictionary::create();
    reply->setObject(effects, "itemEffectObj");
    return reply;
}

RV_GALLERY_ENTRY({
    .name = "itemuse/UseCDToolWindowMarch",
    .className = "UseCDToolWindow",
    .show = opensInPageFrame(
        [] {
            standInMarch();
            PopupWindowManager::getInstance()->addPopupInView(UseCDToolWindow::create(kMarchId, cd_tool::kMarchMode),
                                                              true, false, false);
        },
        "UseToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseCDToolWindowQueue",
    .className = "UseCDToolWindow",
    .show = opensInPageFrame(
        [] {
            standInUpgrade();
            // The second argument is the queue id 12 here, where the other two entries of this
            // window pass a cd_tool mode; the first is the building's key and not a march id.
            PopupWindowManager::getInstance()->addPopupInView(
                UseCDToolWindow::create(std::to_string(kMainKey), kBuildingQueue), true, false, false);
        },
        "UseToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseCDToolWindowItems",
    .className = "UseCDToolWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInView(UseCDToolWindow::create("0", cd_tool::kItemMode), true,
                                                              false, false);
        },
        "UseToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/PropSpeedupWindow",
    .className = "PropSpeedupWindow",
    .show = opensInPageFrame(
        [] {
            standInUpgrade();
            // The window is opened through its own show() and not handed to the popup manager
            // here. The building and its queue are set up before the call, under the same two ids.
            PropSpeedupWindow::show(7, kMainKey, kBuildingQueue);
        },
        "PropSpeedupCell"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseResToolWindow",
    .className = "UseResToolWindow",
    .show = opensInPageFrame(
        [] {
            hold({{200310, 2}, {200311, 0}});
            PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(res_tool::kWood, "", ""), true,
                                                              false, false);
        },
        "UseResourceToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseResToolWindowStamina",
    .className = "UseResToolWindow",
    .show = opensInPageFrame(
        [] {
            hold({{ToolNewManager::kStaminaItem, 3}});
            standInStamina();
            PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(res_tool::kStamina, "", ""),
                                                              true, false, false);
        },
        "UseResourceToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseChestWindow",
    .className = "UseChestWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupView(UseChestWindow::create(chestReply()), false, false,
                                                            nullptr);
        },
        "ChestUseCell"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseItemStatusWindow",
    .className = "UseItemStatusWindow",
    .show = opensInPageFrame(
        [] {
            hold({{200501, 1}});
            ToolNewManager* tools = ToolNewManager::getInstance();
            // The type list and the times are filed under the same kind that create() gets below;
            // closeAll() erases the times under it.
            tools->statusTypeCache[kStatusKind] = ItemStatusWindow::getTypeList(kStatusKind);
            const auto now = static_cast<long>(WorldNewManager::getTime());
            auto* times = engine::Dictionary::create();
            times->setObject(engine::String::createWithFormat("%ld", now - 3600), "startTime");
            times->setObject(engine::String::createWithFormat("%ld", now + 7200), "endTime");
            tools->stateToolStatus[kStatusKind] = times;
            PopupWindowManager::getInstance()->addPopupInView(
                UseItemStatusWindow::create(kStatusKind, langText("220284"), langText("220357")), true, false, false);
        },
        "UseItemStatuCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseToolWindow",
    .className = "UseToolWindow",
    .show = opensInPageFrame(
        [] {
            standInMarch();
            auto* context = engine::Dictionary::create();
            context->setObject(engine::String::create(kMarchId), "marchId");
            PopupWindowManager::getInstance()->addPopupInView(UseToolWindow::create("march.cancel", context, ""), true,
                                                              false, false);
        },
        "OneToolCells"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "itemuse/UseBackpackItemWindow",
    .className = "UseBackpackItemWindow",
    .show = opensInPageFrame(
        [] {
            // With a count of 0 the window opens for an item the player does not own.
            hold({{200403, 0}});
            PopupWindowManager::getInstance()->addPopupView(UseBackpackItemWindow::create(200403), false, true,
                                                            nullptr);
        },
        "UseBackpackItemWindow/m_useAnBuyBtn"),
    .close = closeAll,
});

/// The backpack on its war tab with a few items held, or on the "other" tab with nothing held there.
std::function<bool(Driver&, std::string*)> backpack(STORE_RES_TYPE tab, std::initializer_list<std::pair<int, int>> held)
{
    // An initializer_list does not own its elements, and the returned function can run long after
    // the caller's temporary list is gone. The vector copy keeps the pairs alive inside the
    // lambda.
    std::vector<std::pair<int, int>> items(held);
    return opensInPageFrame(
        [tab, items] {
            for (const auto& [id, count] : items) {
                ToolNewManager::getInstance()->addItems(id, count, "");
            }
            PopupWindowManager::getInstance()->addPopupInView(BackpackWindow::create(kStorePageBag, tab), true, false,
                                                              false);
        },
        "BackpackWindow/m_warBtn");
}

// The windows go first, so none is left open over the tool data when it is purged.
void leaveBackpack(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    ToolNewManager::purgeToolData();
    leavePageFrame(driver);
}

RV_GALLERY_ENTRY({
    .name = "itemuse/BackpackWindow",
    .className = "BackpackWindow",
    .show = backpack(
        kStoreBattle,
        {{200501, 12}, {200502, 3}, {200511, 40}, {200521, 1}, {200531, 7}, {200541, 2}, {200561, 5}, {200571, 9}}),
    .close = leaveBackpack,
});

// The empty list makes the loop in backpack() run zero times, so nothing is added before the tab
// opens.
RV_GALLERY_ENTRY({
    .name = "itemuse/BackpackWindowEmpty",
    .className = "BackpackWindow",
    .show = backpack(kStoreOther, {}),
    .close = leaveBackpack,
});

} // namespace
} // namespace host
