// Using the selected backpack entry: at once, after a question, with the count chooser, or through the item's own
// way (rename, portrait, chat, relocation, building move, a building's production speed-up).
#include "view/popup/store/StoreBagWindow.h"

#include "controller/chat/TalkingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/store/ToolNumSelectWindow.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "view/popup/chat/ChatWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <cstdlib>
#include <limits>

namespace {

// How long, in seconds, a refusal or hint made by tip() stays; the message after a production
// speed-up uses the shorter time below.
constexpr float kTipSeconds = 7.0F;
constexpr float kUsedTipSeconds = 5.0F;
// Added to the world time for a building's effectTime in onpopUpBuildInfo: at world time 1000 the
// effect is set to last until 87399.
constexpr int kSpeedUpHold = 86399;

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

void guide(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

/// More than one unit of the entry's own kind: lasting units for a positive entry, limited ones for a negative.
bool severalOfKind(ToolDataInfo* record, int entry, int limitedAtLeast)
{
    // Only records with a useall of 1 may be used several at a time, whatever their count.
    if (record->useall != 1) {
        return false;
    }
    // The kinds are not added up. With one lasting and three limited units of item 5, entry 5
    // gives false, while entry -5 gives true for a limitedAtLeast of 2.
    return entry > 0 ? record->getCountPermanent() > 1 : record->getCountWithLimitedTime() >= limitedAtLeast;
}

} // namespace

// A result other than 0 is also the test by which dealUseTool sends an item to
// chooseProductionBuilding. A new item of this sort needs a case here, or it is used the plain way
// with no building chosen.
int StoreBagWindow::productionBuildingType(int itemId)
{
    switch (itemId) {
    case 200027:
        return 413000;
    case 200028:
        return 415000;
    case 200029:
        return 414000;
    case 200030:
    case 200042:
    case 200043:
    case 200044:
        return 412000;
    default:
        return 0;
    }
}

// Keeps the panel in m_waitingPanel so that the remove notice or the next rebuild can take it
// away. Without a use button no panel is made.
void StoreBagWindow::showWaitingOverUse()
{
    if (m_useBtn) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_useBtn, kWaitingOpacity);
    }
}

// Decides how the use begins, and the order of the tests matters: general refusals first, then
// items that are not used from here, then the count chooser, and the yes/no question last. The
// record is fetched by the signed entry, while the special items are matched by the id without its
// sign.
void StoreBagWindow::dealClickUseGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    const int id = std::abs(s);
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    if (record->use != 1) {
        return;
    }
    if (tools->isNewVersionGoodsHandle(record->getVersion())) {
        return;
    }
    // An item of this state type is refused with a tip while checkMarchListStatus() reports true.
    if (record->type == ToolNewManager::kStateType && record->type2 == ToolNewManager::kNoMarchStateType &&
        QueueNewManager::getInstance()->checkMarchListStatus()) {
        tip(langText("200280"));
        return;
    }
    // The chat item opens the chat and uses up nothing here. The top popup is closed before the
    // chat window comes in, and with notices closed the press does nothing.
    if (id == kChatItem) {
        if (TalkingController::getInstance()->getIsNoticeOpen()) {
            PopupWindowManager::getInstance()->removeLastPopupView();
            PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(0), false, false, false);
        }
        return;
    }
    // None of these three is used from the backpack. The alliance item at least tells a player
    // without a union why, and the other two stay silent.
    if (id == kQuietItemA || id == kQuietItemB || id == kAllianceItem) {
        if (id == kAllianceItem && !WorldData::shared()->playerInfo.isInUnion()) {
            YesNoPanel::showYesPanel(langText("101016"), false, nullptr, false);
        }
        return;
    }
    // With two or more units of the selected kind the player chooses a count, and the chooser
    // window takes over from here. It gets the signed entry, so that it knows which kind is meant.
    if (severalOfKind(record, s, 2)) {
        if (id == kStaminaItem && record->type == ToolNewManager::kResourceType && record->type2 == 13) {
            WorldNewManager* world = WorldNewManager::getInstance();
            // Refused at or above the maximum: with a maximum of 100, a stamina of 100 gets the
            // tip and 99 goes on to the chooser.
            if (world->stamina >= world->getStamyMaxValue()) {
                tip(langText("240033"));
                return;
            }
        }
        PopupWindowManager::getInstance()->addPopupView(ToolNumSelectWindow::create(s, 0, true), false, true, nullptr);
        return;
    }
    // This item skips the question but takes the same path as a yes to it.
    if (id == kInstantItem) {
        dealConfirmUseTool();
        return;
    }
    YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("240028", record->getName()),
                          engine::CallFunc::create(this, &StoreBagWindow::dealConfirmUseTool), 0);
}

// Runs after the question is answered, so it reads the selection and counts afresh. If the entry
// has meanwhile grown from one unit to several, such as 1 to 3 lasting units with a useall of 1,
// it stops without using anything, because a count would have to be chosen.
void StoreBagWindow::dealConfirmUseTool()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    const bool chooser = record->useall == 1 && ((s > 0 && record->getCountPermanent() > 1) ||
                                                 (s <= -2 && record->getCountWithLimitedTime() > 1));
    if (chooser) {
        return;
    }
    dealUseTool(false);
    // Reports the guide step once dealUseTool has returned, whichever way the item took there.
    guide("GD_use");
}

// Sends the selected item its own way. The cases match the id without its sign and each returns,
// so only ordinary items get past the switch to the production test, the chooser and the direct
// use.
void StoreBagWindow::dealUseTool(bool several)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    const int id = std::abs(s);
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    switch (id) {
    case kRenameItem:
        if (record->getCNT() > 0) {
            PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(std::to_string(id)), false, true,
                                                            nullptr);
        }
        return;
    case kDigBoostItem: {
        // One action for both routes, run at once or after a yes. The waiting panel appears only
        // if useToolHandle accepts the use, as otherwise nothing would be awaited.
        const auto use = [this] {
            if (ToolNewManager::getInstance()->useToolHandle(kDigBoostItem, 1, true, false)) {
                showWaitingOverUse();
            }
        };
        if (RVUsualMeths::hasDigSpeedEffect(kDigBoostEffect)) {
            YesNoPanel::showPanel(langText("240032"), use, 0);
        } else {
            use();
        }
        return;
    }
    case kRelocateItem:
        if (record->getCNT() > 0) {
            // The item is not used through useToolHandle here. Its id travels as text in the
            // request for the city move, with a point of 0, and the popups are closed after the
            // move has been handed over.
            auto* request = engine::Dictionary::create();
            request->setObject(engine::Integer::create(0), "point");
            request->setObject(engine::String::create(std::to_string(kRelocateItem)), "goodsId");
            tools->setCityMoveTypeHandle(kCityMoveItem200001);
            GlobalPlatScene::doAfterCityMove(request);
            popups->removeAllPopupView();
        }
        return;
    case kPortraitItem:
        PopupWindowManager::getInstance()->addPopupView(PictureChangeWindow::create(), false, true, nullptr);
        return;
    case kMoveBuildingItem:
        // A building can be moved only while no world scene exists. The popups are closed first,
        // so that they do not cover the buildings.
        if (GlobalPlatScene::instance()) {
            tip(langText("200257"));
        } else {
            popups->removeAllPopupView();
            FunctionBuildingController::getInstance()->startMoveBuilding();
        }
        return;
    default:
        break;
    }
    if (productionBuildingType(id) != 0) {
        chooseProductionBuilding(id);
        return;
    }
    if (several) {
        popups->addPopupView(ToolNumSelectWindow::create(s, 0, false), false, true, nullptr);
        return;
    }
    // The entry is passed with its sign, so the use applies to the kind of unit that was selected.
    if (tools->useToolHandle(s, 1, true, false)) {
        showWaitingOverUse();
    }
}

// Takes the building that canPopBuilding names for the item's type and asks before speeding it up.
// A key below 1 means there is none, and the tip then names the building type.
void StoreBagWindow::chooseProductionBuilding(int itemId)
{
    const int type = productionBuildingType(itemId);
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int key = buildings->canPopBuilding(type);
    RegionalController* regional = RegionalController::shared();
    if (key < 1) {
        tip(regional->getLangForKey1("240026", RVUsualMeths::getNameByPropId(std::to_string(type))));
        return;
    }
    // Kept in a member because the callback takes no argument; onpopUpBuildInfo reads the building
    // from here.
    m_buildingKey = key;
    const BuildDataInfoFun* building = buildings->getFuncBuildingById(key);
    if (!building) {
        return;
    }
    YesNoPanel::showPanel(regional->getLangForKey2("240024", std::to_string(building->level), langText(building->name)),
                          engine::CallFunc::create(this, &StoreBagWindow::onpopUpBuildInfo), 0);
}

// Carries out the speed-up after a yes. The building is looked up again by its key, since it may
// have gone while the question was open. One unit is used.
void StoreBagWindow::onpopUpBuildInfo()
{
    if (m_buildingKey < 1) {
        return;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    if (!building) {
        return;
    }
    // Set before the notice below goes out, so that an observer reading the building already finds
    // the new end time.
    building->effectTime = WorldData::shared()->getWorldTime() + kSpeedUpHold;
    DceBaseModify request;
    request.set_type(BaseOp::BoostProduction);
    // The uuid has to hold a decimal number, as atoi turns other text into 0.
    request.set_bldid(std::atoi(building->uuid.c_str()));
    request.set_itemid(record->id);
    request.set_itemcount(1);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_build_function_effect", engine::Integer::create(m_buildingKey));
    // Shown before useToolHandle, so if that call leads to a rebuild, the rebuild can clear the
    // panel again; in the other order the panel could stay.
    showWaitingOverUse();
    // The third argument is false here and true for the plain uses; the request naming the
    // building and the item has already been sent above.
    tools->useToolHandle(s, 1, false, false);
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(record->id)), "",
                                 RegionalController::shared()->getLangForKey1("240013", record->getName()),
                                 kUsedTipSeconds, 0.0F);
}
