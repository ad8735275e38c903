// What the five buttons of the building ring do: open the building's windows, send its requests or ask first.
#include "scene/cropscene/MainCityBuildBtnsWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ProductionBoost.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/building/ConstructionHospitalWindow.h"
#include "view/popup/building/FunBuildWindow.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/city/MainCityWindow.h"
#include "view/popup/equip/EquipBuildWindow.h"
#include "view/popup/equipAct/EquipActWindow.h"
#include "view/popup/items/PropSpeedupWindow.h"
#include "view/popup/troops/ProductTrapWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"
#include "view/popup/troops/ShellInfoWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/widgets/ControlButton.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/allianceWar/YuanJunDetailWindow.h"
#include "view/popup/research/ScienceListWindow.h"
#include "view/popup/sacrifice/SacrificePopUpWindow.h"

#include <array>
#include <string>

namespace {

// Building types without a name in building_kind here; the click handlers compare m_buildType with
// them.
constexpr int kConsulate = 402000;
constexpr int kAllianceWar = 407000;
constexpr int kWatchtower = 417000;
constexpr int kTurret = 418000;
constexpr int kWishing = 428000;
constexpr int kEquipment = 429000;
/// A bought production boost lasts one day less one second.
constexpr int kBoostSeconds = 86399;
/// The items table's type of a speed-up item.
constexpr int kSpeedUpItemType = 2;
/// The boost items of the lumber yard, farm, iron mine and mint.
constexpr int kFirstBoostItem = 200027;
constexpr int kLastBoostItem = 200030;
// Equal to kLastBoostItem, so the mint's item passes the range check in useShownItem before a
// substitute is looked for.
constexpr int kMintBoostItem = 200030;
/// The mint's boost takes the first of these that is in stock.
constexpr std::array<int, 4> kMintBoostItems = {200042, 200030, 200043, 200044};
constexpr int kGoldResource = 5;
constexpr float kTipSeconds = 5.0F;

// The object defaults to null for notifications that carry no payload, such as the one closeTools
// posts.
void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// The format must hold exactly one %d, which takes the building type: "BU_%d_up" with 418000 is
// sent as "BU_418000_up".
void postGuideStep(const char* format, int buildType)
{
    post("guide_index_change", engine::String::createWithFormat(format, buildType));
}

/// The popup stack's flag: cleared by the tutorial while its pointer is on the screen.
bool tutorialOver()
{
    return PopupWindowManager::getInstance()->promptFlag;
}

// The mint has no case of its own and falls to the default 3, as would any type outside the four
// resource buildings. Call it just for those, as onBtn3Click does by way of offerBoost.
int resourceTypeOf(int type)
{
    switch (type) {
    case building_kind::kLumberYard:
        return 0;
    case building_kind::kFarm:
        return 1;
    case building_kind::kIronMine:
        return 2;
    default:
        return 3;
    }
}

// Requests name the building by this number, read from the record's uuid text, while the client's
// own calls use m_buildKey. The two must not be swapped.
int serverIdOf(const BuildDataInfoFun& record)
{
    return engine::String(record.uuid).intValue();
}

// A boost is paid either with one item or with gold. A positive itemId wins and the gold argument
// is then not sent, so an item use passes (id, item, 0) and a purchase passes (id, 0, price).
void sendBoost(int serverId, int itemId, int gold)
{
    DceBaseModify request;
    request.set_type(BaseOp::BoostProduction);
    request.set_bldid(serverId);
    if (itemId > 0) {
        request.set_itemid(itemId);
        request.set_itemcount(1);
    } else {
        request.set_gold(gold);
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

} // namespace

// Hides the ring and stops the shadow effect on its building. With forget set, the city also drops
// its last building id. The city can be absent, in which case hiding the ring is all that happens.
int MainCityBuildBtnsWindow::hideEffectShadow(bool forget)
{
    setVisible(false);
    if (MainCityScene* city = MainCityScene::current()) {
        city->doStopShadowHandle(m_buildKey, nullptr, nullptr);
        if (forget) {
            city->doResetLastBuildId();
        }
    }
    return 0;
}

// Unlike the button handlers, this keeps the city's last building id and posts no cancel
// notification.
int MainCityBuildBtnsWindow::hideWindowBtn()
{
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    return hideEffectShadow(false);
}

// Hides the tool node alone and tells observers about it; the ring itself is hidden separately by
// hideEffectShadow, which lets onBtn4Click do the first without the second.
void MainCityBuildBtnsWindow::closeTools()
{
    if (m_toolNode) {
        m_toolNode->setVisible(false);
    }
    post("rv_notify_btn_cancel_to_invisible");
}

// While a guide key is set, the key and not the touched button decides what runs: with "up", a
// touch on button 2 still ends in onBtn1Click. A key that matches no branch runs nothing and stays
// set.
int MainCityBuildBtnsWindow::doGuidClickHandle()
{
    const std::string key = m_guideKey;
    auto run = [this](void (MainCityBuildBtnsWindow::*handler)(engine::Ref*, engine::ControlEvent)) {
        // The key must be empty before the handler is entered. Each handler sends a click back
        // here while the key is set, so clearing it afterwards would recurse without end.
        m_guideKey.clear();
        (this->*handler)(nullptr, engine::ControlEvent::TouchUpInside);
    };
    if (key == "up" || key == "cd") {
        run(&MainCityBuildBtnsWindow::onBtn1Click);
    } else if (key == "detail") {
        run(&MainCityBuildBtnsWindow::onBtn2Click);
    } else if (key == "soldier" || key == "science" || key == "forge" || key == "bt3") {
        run(&MainCityBuildBtnsWindow::onBtn3Click);
    } else if (key == "bt4") {
        run(&MainCityBuildBtnsWindow::onBtn4Click);
    } else if (key == "bt5") {
        run(&MainCityBuildBtnsWindow::onBtn5Click);
    }
    return 0;
}

// Ends the construction of this building for m_goldPrice, the price refreshTime worked out last.
// It is for a building that is not idle; work in an idle building goes through speedUpQueue.
void MainCityBuildBtnsWindow::speedUpBuilding()
{
    FunctionBuildingController::getInstance()->dealConsumCD(m_buildKey, "", m_goldPrice);
}

void MainCityBuildBtnsWindow::speedUpQueue()
{
    // A price of 0 skips the gold check. With a price of 30 and 20 gold, the payment panel opens
    // and no speed-up is started.
    if (m_goldPrice > 0 && WorldData::shared()->playerInfo.gold < m_goldPrice) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    QueueNewManager::getInstance()->startCCDQueList(m_queueId, "", false, m_goldPrice, "", 1, true);
}

// The same button has three meanings, tested in this order: speed up the construction when the
// building is not idle, open the upgrade or turret window when no queue is shown, and otherwise
// speed up the running work.
void MainCityBuildBtnsWindow::onBtn1Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_guideKey.empty()) {
        doGuidClickHandle();
        return;
    }
    // Hiding comes first for all three meanings. refreshTime leaves at once while the ring is
    // invisible, so m_goldPrice and m_leftTime keep the values the player last saw as long as the
    // ring stays hidden.
    hideEffectShadow(true);
    closeTools();
    auto* confirm = engine::CallFunc::create(this, &MainCityBuildBtnsWindow::callCostGoldBack);
    if (buildState() != building_state::kIdle) {
        // The player is asked only if there is something to pay and the tutorial is over; a free
        // finish, or a click made during the tutorial, goes through directly.
        if (tutorialOver() && m_goldPrice > 0) {
            YesNoPanel::showPanelTime(langText("220181"), confirm, m_leftTime, langText("220283"), true, 0, 0,
                                      m_queueId);
        } else {
            speedUpBuilding();
        }
        return;
    }
    if (m_queueId == kNoQueue) {
        post("msg_main_scence_savePos");
        if (m_buildType == kTurret) {
            PopupWindowManager::getInstance()->addPopupView(ShellInfoWindow::create(), false, true, nullptr);
        } else if (m_buildType == kEquipment) {
            // Leaves with the ring already closed, opening no window and posting no guide step.
            return;
        } else {
            PopupWindowManager::getInstance()->addPopupView(BuildLevelUpWindow::create(m_buildKey, 0), false, true,
                                                            nullptr);
        }
        postGuideStep("BU_%d_up", m_buildType);
        return;
    }
    // Work in an idle building is confirmed whatever its price, even 0, unless the tutorial is
    // running.
    if (tutorialOver()) {
        YesNoPanel::showPanelTime(langText("220181"), confirm, m_leftTime, langText("220283"), false, 0, 0, m_queueId);
        return;
    }
    speedUpQueue();
}

void MainCityBuildBtnsWindow::callCostGoldBack()
{
    // The state is read again when the player confirms, so the choice follows what the building is
    // doing then and not what it did when the panel opened.
    if (buildState() != building_state::kIdle) {
        speedUpBuilding();
        return;
    }
    speedUpQueue();
}

void MainCityBuildBtnsWindow::onBtn2Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_guideKey.empty()) {
        doGuidClickHandle();
        return;
    }
    hideEffectShadow(true);
    closeTools();
    post("msg_main_scence_savePos");
    // If the window can't be created nothing is opened, yet the guide step below is still posted.
    if (FunBuildWindow* window = FunBuildWindow::create(m_buildKey)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
    postGuideStep("BU_%d_detail", m_buildType);
}

// Opens the main window of the building type. Every case ends by leaving the switch, so the "bt3"
// guide step is posted even when nothing opened; the college and the camps post a step of their
// own before it.
void MainCityBuildBtnsWindow::onBtn3Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_guideKey.empty()) {
        doGuidClickHandle();
        return;
    }
    hideEffectShadow(true);
    closeTools();
    switch (m_buildType) {
    case building_kind::kMain:
        if (MainCityWindow* window = MainCityWindow::create(m_buildKey)) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        }
        break;
    case kConsulate:
        PopupWindowManager::getInstance()->addPopupInView(UnionHelpWindow::create(true), true, false, false);
        break;
    case building_kind::kCollege:
        PopupWindowManager::getInstance()->addPopupInView(ScienceListWindow::create(m_buildKey), true, false, false);
        postGuideStep("BU_%d_science", m_buildType);
        break;
    case kAllianceWar:
        PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
        break;
    case building_kind::kHospital:
        // With no queue of type 6 the hospital opens its choice window, which needs the building's
        // record; with one running it opens the view of the healing in progress.
        if (QueueNewManager::getInstance()->getMinTimeListQidByType(6, "") == kNoQueue) {
            if (const BuildDataInfoFun* hospital =
                    FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildKey)) {
                PopupWindowManager::getInstance()->addPopupInView(ConstructionHospitalWindow::create(*hospital), true,
                                                                  false, false);
            }
        } else {
            PopupWindowManager::getInstance()->addPopupInView(HealthingView::create(m_buildKey), true, false, false);
        }
        break;
    case building_kind::kMint:
    case building_kind::kLumberYard:
    case building_kind::kIronMine:
    case building_kind::kFarm:
        // effectTime is the moment the boost ends. While it lies ahead no second boost is offered,
        // and the click just closes the ring.
        if (record().effectTime <= WorldData::shared()->getWorldTime()) {
            offerBoost();
        }
        break;
    case kWatchtower:
        PopupWindowManager::getInstance()->addPopupInView(WatchtowerWindow::create(m_buildKey), true, true, false);
        break;
    case building_kind::kWall:
        PopupWindowManager::getInstance()->addPopupInView(CityDefWindow::create(m_buildKey), true, false, false);
        break;
    case kWishing:
        PopupWindowManager::getInstance()->addPopupInView(SacrificePopUpWindow::create(m_buildKey), true, false, false);
        break;
    case kEquipment:
        PopupWindowManager::getInstance()->addPopupInView(EquipActWindow::create(), true, false, false);
        break;
    default:
        // The camps span a range of types, which is why they are tested here and not listed as
        // cases.
        if (m_buildType >= building_kind::kFirstCamp && m_buildType <= building_kind::kLastCamp) {
            postGuideStep("BU_%d_soldier", m_buildType);
            PopupWindowManager::getInstance()->addPopupInView(ProductionSoldiersWindow::create(m_buildKey), true, false,
                                                              false);
        }
        break;
    }
    postGuideStep("BU_%d_bt3", m_buildType);
}

// Asks before gold is spent: para3 of the record is the price on the panel, and sureUseIncreated
// runs on confirmation.
void MainCityBuildBtnsWindow::offerBoost()
{
    const std::string resourceName = RVUsualMeths::getResourceNameByType(resourceTypeOf(m_buildType));
    const std::string text = RegionalController::shared()->getLangForKey1("220332", resourceName);
    const int price = record().para3;
    YesNoPanel::showButtonAndGold(text, engine::CallFunc::create(this, &MainCityBuildBtnsWindow::sureUseIncreated),
                                  langText("E100015"), price, "");
}

void MainCityBuildBtnsWindow::sureUseIncreated()
{
    // Taken by reference because the new effectTime is written through it; a copy would lose the
    // change.
    BuildDataInfoFun& building = record();
    const int price = building.para3;
    // Checked at confirmation, since the gold may have changed while the panel was open. Too
    // little gold leaves the record untouched and sends nothing.
    if (!RVUsualMeths::getResIsEnoughByType(kGoldResource, price)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // Passes on the old effectTime, so it has to run before the next statement overwrites it. The
    // two zeros say that no item is involved.
    production_boost::noteSent({m_buildKey, building.effectTime, 0, 0});
    // Set locally without waiting for the reply, which at once stops a second offer. At world time
    // 1000 the boost ends at 87399.
    building.effectTime = WorldData::shared()->getWorldTime() + kBoostSeconds;
    sendBoost(serverIdOf(building), 0, price);
    post("msg_build_function_effect", engine::Integer::create(m_buildKey));
}

// In contrast to the other handlers, the ring is hidden at the very end, because one path has to
// leave it on the screen.
void MainCityBuildBtnsWindow::onBtn4Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_guideKey.empty()) {
        doGuidClickHandle();
        return;
    }
    closeTools();
    switch (m_buildType) {
    case building_kind::kMain:
        if (ItemStatusWindow* window = ItemStatusWindow::create()) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        }
        break;
    case kConsulate:
        PopupWindowManager::getInstance()->addPopupInView(YuanJunDetailWindow::create(), true, false, false);
        break;
    case building_kind::kMint:
    case building_kind::kLumberYard:
    case building_kind::kIronMine:
    case building_kind::kFarm:
        // refreshTime enables this button once getSpring reports something to collect. The test is
        // needed even though a disabled button takes no touch, because a guided click calls this
        // handler directly.
        if (engine::ControlButton* collect = getButton(4); !collect || !collect->isEnabled()) {
            // Nothing to collect yet: the ring stays, with its buttons hidden.
            return;
        }
        FunctionBuildingController::getInstance()->startGetFuncBuildingSpring(m_buildKey);
        break;
    case building_kind::kWall:
        postGuideStep("BU_%d_soldier", m_buildType);
        PopupWindowManager::getInstance()->addPopupInView(ProductTrapWindow::create(m_buildKey), true, false, false);
        break;
    case kEquipment:
        PopupWindowManager::getInstance()->addPopupInView(EquipBuildWindow::create(), true, false, false);
        break;
    default:
        break;
    }
    postGuideStep("BU_%d_bt4", m_buildType);
    hideEffectShadow(true);
}

// Acts on m_itemId, which updateToolBtn set when it showed button 5. A speed-up item opens a
// window where it can be used; a boost item is spent right here.
void MainCityBuildBtnsWindow::useShownItem()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    ToolDataInfo* shown = tools->getToolInfoByIdHandle(m_itemId);
    if (shown->type == kSpeedUpItemType) {
        if (m_queueId != kNoQueue) {
            PropSpeedupWindow::show(getSPDTypeByBuildState(), m_buildKey, m_queueId);
        }
        return;
    }
    // Past this point the item is one of 200027 to 200030, each a production boost; other items do
    // nothing.
    if (m_itemId < kFirstBoostItem || m_itemId > kLastBoostItem) {
        return;
    }
    int used = m_itemId;
    if (m_itemId == kMintBoostItem) {
        // The shown item is not necessarily the spent one. With two of 200030 and one of 200042 in
        // stock, the button shows 200030 but 200042 goes first, being earlier in the list.
        for (int candidate : kMintBoostItems) {
            if (tools->getToolInfoByIdHandle(candidate)->getCNT() >= 1) {
                used = candidate;
                break;
            }
        }
    }
    BuildDataInfoFun& building = record();
    ToolDataInfo* item = tools->getToolInfoByIdHandle(used);
    // Records the old end time and the stock before use, so it must precede both the new
    // effectTime and the lowered count below.
    production_boost::noteSent({m_buildKey, building.effectTime, used, item->getCNT()});
    building.effectTime = WorldData::shared()->getWorldTime() + kBoostSeconds;
    sendBoost(serverIdOf(building), used, 0);
    post("msg_build_function_effect", engine::Integer::create(m_buildKey));
    // The stock is lowered on the client straight away, so the count test in refreshTime sees the
    // use without waiting for a reply.
    item->setCNT(item->getCNT() - 1);
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(used)), "",
                                 RegionalController::shared()->getLangForKey1("240013", item->getName()), kTipSeconds,
                                 0);
}

void MainCityBuildBtnsWindow::onBtn5Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_guideKey.empty()) {
        doGuidClickHandle();
        return;
    }
    // The idle consulate uses button 5 for trade and needs no item, so it is tested before
    // m_itemId. While it is being built or upgraded the button is an item shortcut like elsewhere.
    if (m_buildType == kConsulate && buildState() == building_state::kIdle) {
        UnionManager::getInstance()->openMarketWindow();
    } else if (m_itemId < 1) {
        // No item is on offer, so the click is ignored and the ring stays open.
        return;
    } else {
        useShownItem();
    }
    closeTools();
    hideEffectShadow(true);
}
