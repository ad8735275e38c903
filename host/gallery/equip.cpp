// The forge's windows and the equipment draw: the slots of a soldier type with pieces worn and marks, a piece's
// details worn and for sale, the slot choice with pieces and without, the upgrade page, the store browsing and
// selling, the draw with its offer, and the two result windows.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/EquipController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/RecordServices.h"
#include "model/ToolDataInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "receive/EquipReceive.h"
#include "view/popup/equip/EquipBuildWindow.h"
#include "view/popup/equip/EquipDescWindow.h"
#include "view/popup/equip/EquipLevelUpWindow.h"
#include "view/popup/equip/EquipSelectLite.h"
#include "view/popup/equip/EquipStoreWindow.h"
#include "view/popup/equipAct/EquipActResult.h"
#include "view/popup/equipAct/EquipActWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"

#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace host {
namespace {

// Fills the shared world and equipment state with made-up data and registers gallery entries that
// open the forge and draw windows over it. standInForge is the base: standInDraw and standInHoard
// both run it first and then change what it left. The data has to be in place before a window is
// created, because piece() and drawn() hand the windows records that the controller holds. The
// hoard entries fill it in their prepare step, the others inside the function that opens the
// window. closePage then takes the windows down and leaves the page frame.
constexpr int kDay = 86400;

// One row of the forge's made-up equipment list. `id` names the single piece and is what piece()
// looks up, while `type` is the kind, a key of the "equipment" table, so two pieces may share a
// type but not an id.
struct Piece {
    int id;
    int type;
    int level;
    int exp;
    bool worn;
};

/// A player of level 22 with infantry and a few pieces: two infantry pieces worn (one of a special grade), better and
/// spare pieces in the store, and experience items to feed.
void standInForge()
{
    // The sheets the forge's page and the draw window hold for the windows they open.
    for (const char* sheet : {"equipWindow", "equipIcon", "equipActive", "equipEffect"}) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
    WorldData* world = WorldData::shared();
    world->playerInfo.level = 22;
    world->playerInfo.gold = 5000;
    world->resources.silver = 200000;
    // The soldier kinds are built from their configuration rows and stored under the id the row
    // gives. A row that is not found adds no kind.
    for (const int id : {107000, 107100}) {
        if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id))) {
            troopsInfo kind(row);
            kind.isSoldier = true;
            world->soldierKinds[kind.id] = kind;
        }
    }
    DseEquip list;
    list.set_type(EquipReceive::kWholeList);
    // The entries pick pieces by these ids, so keep them in step: 1 is the upgrade page's piece
    // (type 500001, level 3, experience 120), 2 the worn piece of the details window, and 6 the
    // loose level 4 piece shown for sale.
    for (const Piece& piece : std::initializer_list<Piece>{{1, 500001, 3, 120, true},
                                                           {2, 500011, 2, 40, true},
                                                           {3, 500025, 1, 0, false},
                                                           {4, 500002, 1, 0, false},
                                                           {5, 500009, 1, 0, false},
                                                           {6, 500012, 4, 0, false},
                                                           {7, 500003, 2, 0, false},
                                                           {8, 500010, 1, 0, false},
                                                           {9, 500014, 1, 0, false}}) {
        ExEquip& record = *list.add_equiplist();
        record.set_id(piece.id);
        record.set_type(piece.type);
        record.set_level(piece.level);
        record.set_exp(piece.exp);
        record.set_iswear(piece.worn ? 1 : 0);
    }
    // The list goes in through the receive handler instead of being written into the controller
    // directly. piece() can find these ids only after this call.
    EquipReceive::handleResponse(list);
    if (ToolDataInfo* whetstone = ToolNewManager::getInstance()->getToolInfoByIdHandle(201001)) {
        whetstone->setItemCount(3);
    }
    if (ToolDataInfo* kit = ToolNewManager::getInstance()->getToolInfoByIdHandle(201002)) {
        kit->setItemCount(1);
    }
}

/// The draw state of a player registered three days ago: box 1 free, box 2 counting down, an orange piece offered.
void standInDraw()
{
    // The draw needs the forge's data too: the details window for sale shows piece 6 of that list.
    standInForge();
    WorldData* world = WorldData::shared();
    // One reading of the clock serves all the times below, so their distances from each other stay
    // exact.
    const int now = world->getWorldTime();
    world->playerInfo.registTime = now - 3 * kDay;
    EquipController* equipment = EquipController::getInstance();
    DseEquipGain& gain = equipment->gainInfo;
    gain.Clear();
    gain.set_type(0);
    gain.set_ret(0);
    gain.set_itemid(500003);
    gain.set_price(300);
    gain.set_time(now - 3600);
    gain.set_refreshtime(kDay);
    gain.set_isbuy(0);
    // One entry for each box, in box order: 0 for boxes 1 and 3, and a time ten minutes ago for
    // box 2, which makes it the one counting down.
    for (const int since : {0, now - 600, 0}) {
        gain.add_freetime(since);
    }
    // Same order as the free times: one draw today from box 1, none from the other two.
    for (const int today : {1, 0, 0}) {
        gain.add_todaycnt(today);
    }
    // No request is sent here, so both flags are set by hand to match a reply that has already
    // come in.
    equipment->gainRequested = true;
    equipment->gainReceived = true;
}

/// A hoard for the heavy pages: 2,000 units of each experience item and `pieces` loose pieces of every kind.
void standInHoard(int pieces)
{
    standInForge();
    const engine::Dictionary* rows = record_services::table("equipment");
    // Stays empty when the table is missing, and then the list below holds the worn piece alone.
    std::vector<int> types;
    if (rows) {
        for (const auto& entry : *rows) {
            types.push_back(static_cast<int>(engine::String(entry.key).intValue()));
        }
    }
    DseEquip list;
    list.set_type(EquipReceive::kWholeList);
    // Id 1 is kept for a worn piece of a fixed kind, because the upgrade page of the hoard opens
    // on piece(1) whatever the table contains.
    ExEquip& worn = *list.add_equiplist();
    worn.set_id(1);
    worn.set_type(500001);
    worn.set_level(2);
    worn.set_iswear(1);
    // `pieces` is the total, dealt round the kinds in turn, not a number for each kind. The check
    // for an empty list also keeps the remainder below from dividing by zero.
    for (int i = 0; i < pieces && !types.empty(); ++i) {
        ExEquip& record = *list.add_equiplist();
        // Starts at 2 because the worn piece has id 1: a hoard of 500 takes the ids 2 to 501.
        record.set_id(i + 2);
        record.set_type(types[static_cast<size_t>(i) % types.size()]);
        // Levels run 1, 2, 3 and start again, so the fourth loose piece is back at level 1.
        record.set_level(1 + i % 3);
    }
    EquipReceive::handleResponse(list);
    for (const int id : EquipLevelUpWindow::kExperienceItems) {
        if (ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(id)) {
            item->setItemCount(2000);
        }
    }
}

// The configuration row of a draw box, or null when the table is missing. It only reads the table,
// so it does not matter whether it runs before or after drawn() in the same argument list.
engine::Dictionary* box(int number)
{
    const engine::Dictionary* table = record_services::table("equipGain");
    return table ? table->objectAs<engine::Dictionary>(RV_ITOA(number)) : nullptr;
}

/// A draw reply of `count` pieces from the box.
DseEquipGain* drawn(int number, std::initializer_list<int> pieces)
{
    // Must come first, since it clears the message and sets its type to 0. The lines below then
    // turn the waiting state into a reply of type 2.
    standInDraw();
    DseEquipGain& gain = EquipController::getInstance()->gainInfo;
    gain.set_type(2);
    gain.set_index(number);
    gain.set_count(static_cast<int>(pieces.size()));
    for (const int type : pieces) {
        // Each piece gets a reward entry of its own with a single item in it, so ten pieces make
        // ten entries and not one entry of ten items.
        ExBagItem& item = *gain.add_rewardlist()->add_item();
        item.set_id(type);
        item.set_count(1);
    }
    // Points into the controller's own message. The caller must not free it, and the next
    // standInDraw overwrites it.
    return &gain;
}

EquipStructure* piece(int id)
{
    return EquipController::getInstance()->getEquipById(id);
}

void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

// The windows go before the page frame they were opened in.
void closePage(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leavePageFrame(driver);
}

RV_GALLERY_ENTRY({
    .name = "equip/EquipBuildWindow",
    .className = "EquipBuildWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            asPage(EquipBuildWindow::create());
        },
        "EquipBuildWindow/m_oneKeyButton"),
    .close = closePage,
});

// The fourth button is pressed before the page is put up. The forge's only two worn pieces are for
// infantry, which leaves another soldier type's slots bare.
RV_GALLERY_ENTRY({
    .name = "equip/EquipBuildWindowEmpty",
    .className = "EquipBuildWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            EquipBuildWindow* window = EquipBuildWindow::create();
            if (window) {
                window->onBtn4Click();
            }
            asPage(window);
        },
        "EquipBuildWindow/m_oneKeyButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipDescWindow",
    .className = "EquipDescWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            // The forge page goes up first so that the details lie over it as a dialog. Piece 2 is
            // one of the two worn pieces, matching the worn display type.
            asPage(EquipBuildWindow::create());
            asDialog(EquipDescWindow::create(piece(2), EQUIPDESC_SHOWTYPE_WORN));
        },
        "EquipDescWindow/levelUpButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipDescWindowBuy",
    .className = "EquipDescWindow",
    .show = opensInPageFrame(
        [] {
            standInDraw();
            EquipDescWindow* window = EquipDescWindow::create(piece(6), EQUIPDESC_SHOWTYPE_BUY);
            if (window) {
                // The same price as the offer in standInDraw, so change both together.
                window->setBuyData(300);
            }
            asDialog(window);
        },
        "EquipDescWindow/m_buyBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipSelectLite",
    .className = "EquipSelectLite",
    .show = opensInPageFrame(
        [] {
            standInForge();
            asDialog(EquipSelectLite::create(1, 1));
        },
        "EquipSelectLiteCell/equipButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipSelectLiteEmpty",
    .className = "EquipSelectLite",
    .show = opensInPageFrame(
        [] {
            standInForge();
            asDialog(EquipSelectLite::create(4, 6));
        },
        "EquipSelectLite/noEquip"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipLevelUpWindow",
    .className = "EquipLevelUpWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            asPage(EquipLevelUpWindow::create(piece(1)));
        },
        "EquipLevelUpWindow/levelupButton"),
    .close = closePage,
});

// The 500 pieces are made in prepare, which leaves the show step only the opening of the window.
// Piece 1 is level 2 here, not level 3 as in the small forge.
RV_GALLERY_ENTRY({
    .name = "equip/EquipLevelUpWindowHoard",
    .className = "EquipLevelUpWindow",
    .prepare = [] { standInHoard(500); },
    .show = opensInPageFrame([] { asPage(EquipLevelUpWindow::create(piece(1))); }, "EquipLevelUpWindow/levelupButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipStoreWindowHoard",
    .className = "EquipStoreWindow",
    .prepare = [] { standInHoard(2000); },
    .show = opensInPageFrame([] { asPage(EquipStoreWindow::create()); }, "EquipStoreWindow/tab1"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipStoreWindow",
    .className = "EquipStoreWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            asPage(EquipStoreWindow::create());
        },
        "EquipStoreWindow/tab1"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equip/EquipStoreWindowSale",
    .className = "EquipStoreWindow",
    .show = opensInPageFrame(
        [] {
            standInForge();
            EquipStoreWindow* window = EquipStoreWindow::create();
            // Unlike the empty forge page, this one is put up first and switched to selling
            // afterwards, then to a quality tab. The handlers are called directly, with null in
            // place of a sender.
            asPage(window);
            if (window) {
                window->onSellMode(nullptr);
                window->onQualityTabClick(1);
            }
        },
        "EquipStoreWindow/sellButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equipAct/EquipActWindow",
    .className = "EquipActWindow",
    .show = opensInPageFrame(
        [] {
            standInDraw();
            asPage(EquipActWindow::create());
            // Posted once the window exists, because a window that has not been created yet could
            // not receive it.
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgEquipGain");
        },
        "EquipActWindow/m_getEquipButton3"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equipAct/EquipActSingleGet",
    .className = "EquipActSingleGet",
    .show = opensInPageFrame([] { asDialog(EquipActSingleGet::create(drawn(2, {500012}), box(2))); },
                             "EquipActSingleGet/m_sureButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "equipAct/EquipActMultiGet",
    .className = "EquipActMultiGet",
    .show = opensInPageFrame(
        [] {
            asDialog(EquipActMultiGet::create(
                drawn(3, {500012, 500011, 500003, 500013, 500018, 500024, 500020, 500016, 500007, 500025}), box(3)));
        },
        "EquipActMultiGet/m_buyTen"),
    .close = closePage,
});

} // namespace
} // namespace host
