// The shop on both its pages, the goods contents tip, the purchase confirmation with its count controls, the count
// chooser and the expired items.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/store/RechargeWindow.h"
#include "view/popup/store/StoreBagCell.h"
#include "view/popup/store/StoreBagTimeOutWindow.h"
#include "view/popup/store/StoreBagWindow.h"
#include "view/popup/store/StoreBuyCfirmPanel.h"
#include "view/popup/store/StoreMallsCellTips.h"
#include "view/popup/store/StoreWindow.h"
#include "view/popup/store/ToolNumSelectWindow.h"
#include "view/popup/store/ToolsCell.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <map>
#include <utility>
#include <vector>

namespace host {
namespace {

constexpr int kChest = 200601;
constexpr int kSpeedUpGoods = 800003;
constexpr int kFood = 200300;
constexpr int kTipLevel = 5;
/// The backpack hoard: its held item kinds, and the first id of the copies that make up the number.
constexpr size_t kHoardKinds = 500;
constexpr int kHoardFirstId = 900000;
/// The counts and stamps of the backpack before the hoard, by item id.
std::map<int, std::pair<int32_t, std::vector<int32_t>>> g_bagBefore;

/// A backpack to show: a few held items, and two harvest boosts that run out within a day.
void standInBackpack()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const auto& [id, count] : {std::pair{200300, 12}, std::pair{200310, 3}, std::pair{200403, 5},
                                    std::pair{200601, 2}, std::pair{200021, 1}, std::pair{200381, 4}}) {
        tools->addItems(id, count, "");
    }
    tools->addItems(200511, 4, "");
    ToolDataInfo* boost = tools->getToolInfoByIdHandle(200511);
    const int now = WorldData::shared()->getWorldTime();
    boost->expiryStamps = {now + 86000, now + 3600};
}

void showShop(int page)
{
    PopupWindowManager::getInstance()->addPopupInView(StoreWindow::create(page, kStoreBattle), true, false, false);
}

void openShop(int page)
{
    standInBackpack();
    showShop(page);
}

/// A backpack of `kinds` held item kinds on the resource, battle and boost tabs and none on the last one: the table's
/// own items, then copies of them under ids of their own, as an account of long standing may hold them.
void standInBagHoard(size_t kinds)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    std::vector<int> models;
    for (const int id : tools->allToolIds) {
        ToolDataInfo* record = tools->getToolInfoByIdHandle(id);
        if (id < kHoardFirstId) {
            g_bagBefore.try_emplace(id, record->getCNT(), record->expiryStamps);
        }
        const bool onLastTab = record->kind < kBagResource || record->kind > kBagBuff;
        if (onLastTab) {
            record->setItemCount(0);
            record->expiryStamps.clear();
        } else if (record->show != 1 && !record->icon.empty()) {
            models.push_back(id);
        }
    }
    if (models.empty()) {
        return;
    }
    for (size_t i = 0; i < kinds; ++i) {
        int id = models[i % models.size()];
        if (i >= models.size()) {
            const int copy = kHoardFirstId + static_cast<int>(i);
            if (!tools->toolInfoMap.contains(copy) && items) {
                // A row of its own, so that the copy's name and picture are found by its id as any item's are.
                const auto* model = items->objectAs<engine::Dictionary>(std::to_string(id));
                auto* row = engine::Dictionary::create();
                if (model) {
                    for (const auto& entry : *model) {
                        row->setObject(entry.value.get(), entry.key);
                    }
                }
                row->setObject(engine::String::create(std::to_string(copy)), "id");
                items->setObject(row, std::to_string(copy));
                tools->toolInfoMap[copy] = ToolDataInfo(row);
                tools->allToolIds.push_back(copy);
            }
            id = copy;
        }
        tools->getToolInfoByIdHandle(id)->setItemCount(1 + static_cast<int>(i % 9));
    }
}

/// Closes the shop and gives the backpack back as it was before the hoard.
void leaveBagHoard(Driver& driver)
{
    leavePageFrame(driver);
    ToolNewManager* tools = ToolNewManager::getInstance();
    std::erase_if(tools->allToolIds, [](int id) { return id >= kHoardFirstId; });
    std::erase_if(tools->toolInfoMap, [](const auto& entry) { return entry.first >= kHoardFirstId; });
    if (engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items")) {
        for (size_t i = 0; i < kHoardKinds; ++i) {
            items->removeObjectForKey(std::to_string(kHoardFirstId + static_cast<int>(i)));
        }
    }
    for (const auto& [id, before] : g_bagBefore) {
        ToolDataInfo* record = tools->getToolInfoByIdHandle(id);
        record->setItemCount(before.first);
        record->expiryStamps = before.second;
    }
    g_bagBefore.clear();
}

engine::Dictionary* expiredItems()
{
    auto* items = engine::Array::create();
    for (const auto& [id, lost] : {std::pair{200511, 2}, std::pair{200403, 1}, std::pair{200300, 5}}) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(std::to_string(id)), "itemId");
        entry->setObject(engine::Integer::create(lost), "losecount");
        items->addObject(entry);
    }
    auto* data = engine::Dictionary::create();
    data->setObject(items, "items");
    return data;
}

void closeTips(Driver& driver)
{
    if (engine::Layer* tips = SceneNewManager::getInstance()->getCurrentLayerByLevel(kTipLevel)) {
        tips->removeAllChildrenWithCleanup(true);
    }
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "store/StoreWindow",
    .className = "StoreWindow",
    .show = opensInPageFrame([] { openShop(kStorePageBag); }, "StoreBagCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreWindowBagHoard",
    .className = "StoreWindow",
    .prepare = [] { standInBagHoard(kHoardKinds); },
    .show = opensInPageFrame([] { showShop(kStorePageBag); }, "StoreBagCell"),
    .close = leaveBagHoard,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreWindowMall",
    .className = "StoreWindow",
    .show = opensInPageFrame([] { openShop(kStorePageMall); }, "StoreMallsCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreMallsCellTips",
    .className = "StoreMallsCellTips",
    .show = opensOnRoot(
        [] {
            ToolDataInfo* chest = ToolNewManager::getInstance()->getToolInfoByIdHandle(kChest);
            if (StoreMallsCellTips* tip = StoreMallsCellTips::create(chest->getPara(), chest->getName(), 0, 1)) {
                SceneNewManager::getInstance()->getCurrentLayerByLevel(kTipLevel)->addChild(tip);
                tip->setPosition(90, 560);
            }
        },
        "StoreMallsCellTipsRed"),
    .close = closeTips,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreBuyCfirmPanel",
    .className = "StoreBuyCfirmPanel",
    .show = opensOnRoot(
        [] {
            if (StoreBuyCfirmPanel* panel = StoreBuyCfirmPanel::create(kSpeedUpGoods, nullptr)) {
                panel->showStoreConfirmSliderBar(12);
            }
        },
        "StoreBuyCfirmPanel/m_btnOk"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreBuyConfirmDialog",
    .className = "StoreBuyCfirmPanel",
    .show = opensOnRoot(
        [] {
            StoreBuyCfirmPanel::showBuyConfirmView("item_200403.png", "1-Hour Speed-up", "", 40, 2, nullptr,
                                                   engine::Vec2(320, 480), StoreBuyCfirmPanel::kGoldCost, 1);
        },
        "StoreBuyCfirmPanel/m_btnOk"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "store/ToolNumSelectWindow",
    .className = "ToolNumSelectWindow",
    .show = popsUpOnRoot(
        [] {
            // The chooser opens only for an item of which more than one unit can be used.
            standInBackpack();
            return ToolNumSelectWindow::create(kFood, 0, false);
        },
        "ToolNumSelectWindow/m_useBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "store/StoreBagTimeOutWindow",
    .className = "StoreBagTimeOutWindow",
    .show = popsUpOnRoot([] { return StoreBagTimeOutWindow::create(expiredItems()); }, "StoreBagTimeOutCell"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "store/RechargeWindow",
    .className = "RechargeWindow",
    .show = opensInPageFrame(
        [] {
            PopupWindowManager::getInstance()->addPopupInView(RechargeWindow::create(nullptr, ""), true, false, false);
        },
        "Recharge"),
    .close = leavePageFrame,
});

/// The item rows that the shop's item table would list: a chest offered in the store, and a held tool in the bag.
class ToolRows : public engine::Creatable<ToolRows, BasePopWindow> {
public:
    bool init()
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        // The shop page holds the sheet of its rows' pictures and of the bag's glow; so does this stand-in for it.
        holdSheet("Zpv_Common/Zpv_Common_%d.plist", 501);
        setContentSize(engine::Director::getInstance().getWinSize());
        auto* list = engine::Node::create();
        list->setContentSize(getContentSize());
        addChild(list);
        float y = 120;
        for (const auto& [id, mode] :
             {std::pair{200403, ToolsCell::kBagMode}, std::pair{kChest, ToolsCell::kStoreMode}}) {
            if (ToolsCell* row = ToolsCell::create(id, mode, list)) {
                row->setPosition(20, y);
                list->addChild(row);
                y += 240;
            }
        }
        if (StoreBagEffs* glow = StoreBagEffs::create()) {
            glow->setPosition(480, 40);
            list->addChild(glow);
        }
        return true;
    }
};

RV_GALLERY_ENTRY({
    .name = "store/ToolsCell",
    .className = "ToolsCell",
    .show = popsUpOnRoot([] { return ToolRows::create(); }, "ToolsCell"),
    .close = leaveRootScene,
});

} // namespace
} // namespace host
