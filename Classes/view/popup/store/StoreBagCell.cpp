/*
 * Fills a row with up to four item entries decoded from one text, turns taps into a selection and
 * runs the use of the selected item. A touch passes from onTouchBegan through onTouchEnded to
 * dealShowDescribeByIndex, which stores the choice and posts it. The choice also lives in
 * ToolNewManager::bagSelectId, which lets setCellData find the selected slot again when a row is
 * refilled. Item use goes from dealClickUse, usually through a question, to reComfirmUseTool and
 * dealUseTools, where special ids branch off before the plain use. That flow works on m_curItemId,
 * so an entry has to be selected first.
 */
#include "view/popup/store/StoreBagCell.h"

#include "controller/chat/TalkingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/store/StoreRules.h"
#include "view/popup/store/ToolNumSelectWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/store/StoreBagWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kWaitingOpacity = 64;
// Added to the current world time in onPopUpBuild: at world time 1000 the building's effectTime
// becomes 87399.
constexpr int kSpeedUpHold = 86399;
constexpr float kTipSeconds = 7.0F;
constexpr float kUsedTipSeconds = 5.0F;

void post(const char* name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

} // namespace

StoreBagCell::StoreBagCell() = default;
StoreBagCell::~StoreBagCell() = default;

void StoreBagCell::bindLayout(LayoutBindings& bind)
{
    // Layout names count from 1 and the arrays from 0, so slot 0 binds "m_picNode1" and slot 3
    // binds "m_picNode4".
    for (int k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        const auto at = static_cast<size_t>(k);
        bind.member("m_picNode" + n, m_picNode.at(at));
        bind.member("m_numLabel" + n, m_numLabel.at(at));
        bind.member("m_picBG" + n, m_picBG.at(at));
        bind.member("m_itemNode" + n, m_itemNode.at(at));
        bind.member("m_newNode" + n, m_newNode.at(at));
    }
    bind.member("m_itemsNode", m_itemsNode);
    bind.member("m_selectSpr", m_selectSpr);
    // The layout finds the handler by this string, which differs from the method's name; renaming
    // the method is harmless, changing the string breaks the link.
    bind.handler("onClickUseBtnClick", this, &StoreBagCell::dealClickUse);
}

bool StoreBagCell::init(const std::string& row, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    // The layout comes before setCellData, which writes into the bound nodes and skips those that
    // are null; in the other order the row would stay blank.
    loadLayoutFile("ShopPackItem", this, this);
    m_selectedSlot = kNoSlot;
    m_waitingPanel = nullptr;
    // Held as a plain pointer and used by onTouchBegan, so the list node has to outlive the row's
    // touches. With null the row refuses every touch.
    m_listNode = listNode;
    setCellData(row);
    return true;
}

void StoreBagCell::onEnter()
{
    TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Records that the registration took place, so that onExit removes only what onEnter
        // added, even if no dispatcher was available.
        m_touchRegistered = true;
    }
}

void StoreBagCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    TableViewCell::onExit();
}

// Removes the panel and drops the reference, so a second call does nothing. Both refilling the row
// and refreshing its count start with it, which keeps a panel from staying over an entry that is
// no longer waiting.
void StoreBagCell::clearWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// Serves both the first fill and later refills, so it resets whatever an earlier row text left
// behind: panel, selection, icons, visibility and marks.
void StoreBagCell::setCellData(const std::string& row)
{
    clearWaitingPanel();
    m_selectedSlot = kNoSlot;
    m_rowText = row;
    // The result must hold at least kSlots ids, because the copy below reads each slot with at(),
    // which throws past the end. Slots without an item carry kNoEntry.
    const std::vector<int> ids = store_rules::rowIds(row, kSlots);
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (int k = 0; k < kSlots; ++k) {
        m_itemIds.at(static_cast<size_t>(k)) = ids.at(static_cast<size_t>(k));
    }
    // The first match wins: with ids 11, 12, 13, 12 and bagSelectId 12 the selected slot is 1.
    for (int k = 0; k < kSlots; ++k) {
        if (m_itemIds.at(static_cast<size_t>(k)) == tools->bagSelectId) {
            m_selectedSlot = k;
            break;
        }
    }
    setContentSize(kSize);
    // Old icons are children of these nodes and would pile up under the new ones. Showing the node
    // again also undoes the hiding done by startShowUseEffect.
    for (auto& picture : m_picNode) {
        if (picture) {
            picture->removeAllChildrenWithCleanup(true);
            picture->setVisible(true);
        }
    }
    for (int k = 0; k < kSlots; ++k) {
        const auto at = static_cast<size_t>(k);
        const int entry = m_itemIds.at(at);
        if (m_itemNode.at(at)) {
            m_itemNode.at(at)->setVisible(entry != store_rules::kNoEntry);
        }
        if (entry != store_rules::kNoEntry && m_picNode.at(at)) {
            RVUsualMeths::addItemIconToNode(entry, m_picNode.at(at), engine::Size(kIconSize, kIconSize),
                                            m_numLabel.at(at), nullptr, nullptr);
        }
    }
    if (m_selectedSlot == kNoSlot) {
        if (m_itemsNode) {
            m_itemsNode->setPositionY(0);
        }
        if (m_selectSpr) {
            m_selectSpr->setVisible(false);
        }
    } else {
        // This leaves bagSelectId as it is, since the slot was found by that very value; the line
        // that matters is the next one, which brings m_curItemId in step with it.
        tools->bagSelectId = m_itemIds.at(static_cast<size_t>(m_selectedSlot));
        m_curItemId = tools->bagSelectId;
        setDescribeWithInfo(tools->getToolInfoByIdHandle(m_curItemId));
    }
    const auto& fresh = tools->newGoodsList;
    for (int k = 0; k < kSlots; ++k) {
        const auto at = static_cast<size_t>(k);
        const int entry = m_itemIds.at(at);
        // Empty slots are ruled out before the search, so they never get a mark whatever the list
        // of new goods holds.
        const bool isNew =
            entry != store_rules::kNoEntry && std::find(fresh.begin(), fresh.end(), entry) != fresh.end();
        if (m_newNode.at(at)) {
            m_newNode.at(at)->setVisible(isNew);
        }
    }
}

// Only shows and places the selection frame; the record is not read. It relies on m_selectedSlot
// being set beforehand, and kNoSlot (-99) fails the range test like any other negative slot.
void StoreBagCell::setDescribeWithInfo(ToolDataInfo* /*record*/)
{
    if (!m_selectSpr || m_selectedSlot < 0 || m_selectedSlot >= kSlots) {
        return;
    }
    m_selectSpr->setVisible(true);
    engine::Sprite* background = m_picBG.at(static_cast<size_t>(m_selectedSlot));
    if (background && background->getParent() && m_selectSpr->getParent()) {
        // The backgrounds sit in their slots; the frame is placed in its own parent's space.
        const engine::Vec2 world = background->getParent()->convertToWorldSpace(background->getPosition());
        m_selectSpr->setPosition(m_selectSpr->getParent()->convertToNodeSpace(world));
    }
}

bool StoreBagCell::isNewMarkShown(int slot) const
{
    const engine::Node* mark =
        slot >= 0 && slot < kSlots ? m_newNode.at(static_cast<size_t>(slot)).getObject() : nullptr;
    return mark && mark->isVisible();
}

bool StoreBagCell::isSelectionShown() const
{
    return m_selectSpr && m_selectSpr->isVisible();
}

// A repeated entry gives its first slot, and asking for kNoEntry gives the first empty one. With
// ids 5, 7 and two empty slots, slotOf(7) is 1. The failure value is -1, not kNoSlot.
int StoreBagCell::slotOf(int entry) const
{
    for (int k = 0; k < kSlots; ++k) {
        if (m_itemIds.at(static_cast<size_t>(k)) == entry) {
            return k;
        }
    }
    return -1;
}

engine::Sprite* StoreBagCell::getSlotBackground(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_picBG.at(static_cast<size_t>(slot)).getObject() : nullptr;
}

bool StoreBagCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_tapValid = false;
    m_touchBeginPos = touch->getLocation();
    // A row can reach beyond the visible list while scrolling, so the touch must lie inside the
    // list node before the row itself is considered.
    if (!m_listNode || !isNodeContainTouch(m_listNode, touch)) {
        return false;
    }
    // Set before the row is tested: a touch elsewhere in the list leaves the flag true although
    // this row returns false. The use handlers read the flag later, so it means "the last touch
    // began in the list", not "in this row".
    m_tapValid = true;
    return isNodeContainTouch(this, touch);
}

void StoreBagCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Separates a tap from a scroll, each axis on its own: a move of 8 across and 10 down still
    // counts as a tap, while 11 on either axis does not.
    if (std::abs(end.x - m_touchBeginPos.x) > kTapSlop || std::abs(end.y - m_touchBeginPos.y) > kTapSlop) {
        return;
    }
    for (int k = 0; k < kSlots; ++k) {
        engine::Sprite* background = m_picBG.at(static_cast<size_t>(k));
        if (background && isNodeContainTouch(background, touch)) {
            // A touch on an empty slot selects nothing, yet it still ends the search.
            if (m_itemIds.at(static_cast<size_t>(k)) != store_rules::kNoEntry) {
                dealShowDescribeByIndex(k);
            }
            return;
        }
    }
}

// Does not check for kNoEntry; onTouchEnded does so before calling. The frame is not moved here
// either, as that is the work of setDescribeWithInfo.
void StoreBagCell::dealShowDescribeByIndex(int slot)
{
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // Assigned before the guide messages because two of them are built from it: item 200021 gives
    // "GD_flash_200021" and "GD_find_200021".
    m_curItemId = m_itemIds.at(static_cast<size_t>(slot));
    post("guide_index_change", engine::String::create("GD_first"));
    post("guide_index_change", engine::String::createWithFormat("GD_flash_%d", m_curItemId));
    post("guide_index_change", engine::String::createWithFormat("GD_find_%d", m_curItemId));
    // A second tap on the selected entry still plays the sound and informs the guide, but does not
    // announce the selection again.
    if (slot == m_selectedSlot) {
        return;
    }
    m_selectedSlot = slot;
    // Updated before the message goes out, so that a receiver reading the shared selection finds
    // the new id.
    ToolNewManager::getInstance()->bagSelectId = m_curItemId;
    auto* payload = engine::Array::create();
    // Receivers depend on this order: the row text first, then the slot as an Integer.
    payload->addObject(engine::String::create(m_rowText));
    payload->addObject(engine::Integer::create(slot));
    post("store.bag.show.des", payload);
}

engine::Node* StoreBagCell::getCurrentPicNode() const
{
    return m_selectedSlot >= 0 && m_selectedSlot < kSlots
               ? m_picNode.at(static_cast<size_t>(m_selectedSlot)).getObject()
               : nullptr;
}

void StoreBagCell::startShowUseEffect(engine::Vec2& point)
{
    engine::Node* picture = getCurrentPicNode();
    if (!picture || !picture->getParent()) {
        return;
    }
    // The position is relative to the picture's parent, so the parent does the conversion. The
    // picture then stays hidden until setCellData shows it again.
    point = picture->getParent()->convertToWorldSpace(picture->getPosition());
    picture->setVisible(false);
}

// Only stores the key for getGuideKey; the slot is ignored and nothing on screen changes.
void StoreBagCell::flashSomeSecForGuide(const std::string& key, int /*slot*/)
{
    m_guideKey = key;
}

void StoreBagCell::refreashBagCellData(engine::Ref* /*object*/)
{
    clearWaitingPanel();
    ToolNewManager* tools = ToolNewManager::getInstance();
    // Needs a record for m_curItemId, since the result is used directly. Only the selected slot's
    // label is rewritten; the other three keep their counts.
    const int count = tools->getToolInfoByIdHandle(m_curItemId)->getCNT();
    if (m_selectedSlot >= 0 && m_selectedSlot < kSlots) {
        if (RVLabel* label = m_numLabel.at(static_cast<size_t>(m_selectedSlot))) {
            label->setString(RV_CMD_ITOA(static_cast<int64_t>(count)));
        }
    }
    // With the last unit gone the shared selection is dropped, while m_selectedSlot stays until
    // the next setCellData. A count of 1 still keeps the selection.
    if (count < 1) {
        tools->bagSelectId = 0;
    }
}

// --- the row's own item use ----------------------------------------------------------------------------------------

void StoreBagCell::dealClickUse(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Decides which way an item is used. The checks run from refusal, through ids with their own
    // reaction, to the number dialog and finally the question; each branch that applies ends the
    // method.
    if (!m_tapValid) {
        return;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = m_curItemId;
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    if (tools->isNewVersionGoodsHandle(record->getVersion())) {
        return;
    }
    // Items of this type pair are refused with a tip while checkMarchListStatus reports true;
    // other items are not held up by it.
    if (record->type == ToolNewManager::kStateType && record->type2 == ToolNewManager::kNoMarchStateType &&
        QueueNewManager::getInstance()->checkMarchListStatus()) {
        tip(langText("200280"));
        return;
    }
    // None of these ids reaches the general use below, even when its inner condition fails: 200010
    // and 200013 do nothing at all, and 200014 only informs a player who is not in a union.
    switch (s) {
    case 200011:
        if (TalkingController::getInstance()->getIsNoticeOpen()) {
            // The top popup is removed before the chat is added; the other way round, the chat
            // itself would be the last popup and would be removed.
            PopupWindowManager::getInstance()->removeLastPopupView();
            PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(0), false, false, false);
        }
        return;
    case 200010:
    case 200013:
        return;
    case 200014:
        if (!WorldData::shared()->playerInfo.isInUnion()) {
            YesNoPanel::showYesPanel(langText("101016"), false, nullptr, false);
        }
        return;
    default:
        break;
    }
    // A stack of 5 with useall set to 1 opens the number dialog, while a single unit goes on to
    // the question below.
    if (record->useall == 1 && record->getCNT() > 1) {
        PopupWindowManager::getInstance()->addPopupView(ToolNumSelectWindow::create(s, 0, false), false, true, nullptr);
        return;
    }
    // This id is used at once, without the question.
    if (s == 200590) {
        reComfirmUseTool();
        return;
    }
    // The callback carries no id: reComfirmUseTool reads m_curItemId again when the player agrees.
    YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("240028", record->getName()),
                          engine::CallFunc::create(this, &StoreBagCell::reComfirmUseTool), 0);
}

void StoreBagCell::reComfirmUseTool()
{
    if (!m_tapValid) {
        return;
    }
    ToolDataInfo* record = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_curItemId);
    // The same test as in dealClickUse, repeated because the count is read afresh after the
    // question. A stack that belongs to the number dialog is not used from here.
    if (record->useall == 1 && record->getCNT() > 1) {
        return;
    }
    dealUseTools(false);
    // Posted whenever dealUseTools returns, including when it merely opened a window or showed a
    // tip.
    post("guide_index_change", engine::String::create("GD_use"));
}

// Special ids come first, then production items, and only what remains looks at the flag; for the
// earlier groups it has no effect.
void StoreBagCell::dealUseTools(bool several)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = m_curItemId;
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    switch (s) {
    case 200021:
        if (record->getCNT() > 0) {
            PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(std::to_string(s)), false, true,
                                                            nullptr);
        }
        return;
    case 200427: {
        // Captures nothing and names the id itself, so it can run from the panel without depending
        // on this row still existing.
        const auto use = [] { ToolNewManager::getInstance()->useToolHandle(200427, 1, true, false); };
        if (RVUsualMeths::hasDigSpeedEffect(8)) {
            YesNoPanel::showPanel(langText("240032"), use, 0);
        } else {
            use();
        }
        return;
    }
    case 200001:
        if (record->getCNT() > 0) {
            auto* request = engine::Dictionary::create();
            request->setObject(engine::Integer::create(0), "point");
            request->setObject(engine::String::create("200001"), "goodsId");
            // The move type is set before the request is handed to doAfterCityMove. Closing the
            // popups comes last, and nothing of the row is touched afterwards, which matters if
            // the row sits in one of them.
            tools->setCityMoveTypeHandle(kCityMoveItem200001);
            GlobalPlatScene::doAfterCityMove(request);
            popups->removeAllPopupView();
        }
        return;
    case 200026:
        PopupWindowManager::getInstance()->addPopupView(PictureChangeWindow::create(), false, true, nullptr);
        return;
    case 200032:
        // Building moves start only while no GlobalPlatScene instance exists; otherwise the player
        // just gets a tip and the popups stay open.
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
    // A type of 0 means that the item does not belong to a production building and falls through
    // to the general use.
    if (const int type = StoreBagWindow::productionBuildingType(s); type != 0) {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        const int key = buildings->canPopBuilding(type);
        // Keys below 1 mean that no building of this type can take the item, so the tip names the
        // building type and nothing is used.
        if (key < 1) {
            tip(RegionalController::shared()->getLangForKey1("240026",
                                                             RVUsualMeths::getNameByPropId(std::to_string(type))));
            return;
        }
        // Stored in a member because the panel's callback takes no arguments; onPopUpBuild picks
        // it up from there.
        m_buildingKey = key;
        if (const BuildDataInfoFun* building = buildings->getFuncBuildingById(key)) {
            YesNoPanel::showPanel(RegionalController::shared()->getLangForKey2(
                                      "240024", std::to_string(building->level), langText(building->name)),
                                  engine::CallFunc::create(this, &StoreBagCell::onPopUpBuild), 0);
        }
        return;
    }
    if (several) {
        popups->addPopupView(ToolNumSelectWindow::create(s, 0, false), false, true, nullptr);
        return;
    }
    tools->useToolHandle(s, 1, true, false);
}

void StoreBagCell::onPopUpBuild()
{
    // Guards against a call without the key that dealUseTools stores once it has found a building.
    if (m_buildingKey < 1) {
        return;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    ToolDataInfo* record = tools->getToolInfoByIdHandle(m_curItemId);
    BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    if (!building) {
        return;
    }
    // The local building is changed before the message below is posted, so that its receivers find
    // the new time without waiting for the server.
    building->effectTime = WorldData::shared()->getWorldTime() + kSpeedUpHold;
    DceBaseModify request;
    request.set_type(BaseOp::BoostProduction);
    // The uuid is text and the request wants a number; atoi gives 0 for text that does not start
    // with one.
    request.set_bldid(std::atoi(building->uuid.c_str()));
    request.set_itemid(record->id);
    request.set_itemcount(1);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    post("msg_build_function_effect", engine::Integer::create(m_buildingKey));
    // The row has no use button of its own: the waiting panel covers the selected entry's picture.
    if (engine::Node* picture = getCurrentPicNode()) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(picture, kWaitingOpacity);
    }
    tools->useToolHandle(m_curItemId, 1, false, false);
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(record->id)), "",
                                 RegionalController::shared()->getLangForKey1("240013", record->getName()),
                                 kUsedTipSeconds, 0.0F);
}

void StoreBagCell::dealClickUseAll(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Same path as a single use, except that an ordinary item ends in the number dialog.
    if (m_tapValid) {
        dealUseTools(true);
    }
}

void StoreBagCell::dealConfirm(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Buys one unit and passes a callback that leads through dealUseToolEvent into the use of the
    // current item.
    ToolNewManager::getInstance()->buyItems(1, m_curItemId, 1,
                                            engine::CallFunc::create(this, &StoreBagCell::dealUseToolEvent), 0, false,
                                            false, "StoreBagView");
}

// Adapts dealUseTools, which needs an argument, to a callback without any. Unlike reComfirmUseTool
// it checks neither m_tapValid nor the stack size.
void StoreBagCell::dealUseToolEvent()
{
    dealUseTools(false);
}

StoreBagEffs::~StoreBagEffs() = default;

bool StoreBagEffs::init()
{
    if (!Node::init()) {
        return false;
    }
    // The node takes its size from the layout's root. Without a root it keeps its own size, and
    // init still succeeds.
    if (engine::Node* root = loadLayoutFile("ShopPackEffect", this, this)) {
        setContentSize(root->getContentSize());
    }
    return true;
}
