/*
 * Lists the blocked players and sends an unblock request for the row whose button is pressed. The
 * page keeps no copy of the list: the row count and the records are read from the shared WorldData
 * each time the table asks. If that list is already loaded, init shows it at once; otherwise it
 * calls getShieldData. The refresh notice leads to refreshPopView, which permits rows to be
 * counted and reloads the table.
 */
#include "view/popup/social/ShieldUnlockPopUpWindow.h"

#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceBanUserChat.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kTitleKey = "110701";
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr float kListMargin = 10;

// This is a reference into the shared model, not a copy, so its size can differ from one call to
// the next and an index must be checked against the current size.
const std::vector<SafeObject<thereuponInfo>>& blocked()
{
    return WorldData::shared()->chatBlockList.entries;
}

} // namespace

// --- the row -------------------------------------------------------------------------------------------------------

ShieldUnlockCellsWindow* ShieldUnlockCellsWindow::create(thereuponInfo* record)
{
    auto* row = new ShieldUnlockCellsWindow();
    if (!row->init(record)) {
        // Nothing else owns the row yet when init fails, so it is deleted directly. On success it
        // is autoreleased, and the caller must attach or retain it to keep it.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool ShieldUnlockCellsWindow::init(thereuponInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_unBlockBtn, RegionalController::shared()->getLangForKey(kTitleKey));
    // The layout must be loaded first, as the portrait container and both labels are bound by it.
    setShieldCellData(record);
    return true;
}

void ShieldUnlockCellsWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_nameText", m_nameText);
    bind.member("m_powerText", m_powerText);
    bind.member("m_unBlockBtn", m_unBlockBtn);
    bind.handler("onUnBlockClick", this, &ShieldUnlockCellsWindow::dealUnBlock);
}

// Fills new rows and reused ones alike, so whatever the previous record drew has to be replaced.
void ShieldUnlockCellsWindow::setShieldCellData(thereuponInfo* record)
{
    // Kept for dealUnBlock, which needs the player's uid when the button is pressed.
    m_record = record;
    if (m_picContainer) {
        // Portraits are added as children, so without this a reused row would pile a new one on
        // the old.
        m_picContainer->removeAllChildren();
    }
    if (!record) {
        return;
    }
    // The stored name has no extension: "hero1" loads "hero1.png", and an empty name falls back to
    // kDefaultPortrait.
    const std::string pic = (record->pic.empty() ? std::string(kDefaultPortrait) : record->pic) + ".png";
    if (engine::Sprite* portrait = RVReloadRes::create_sprite(pic); portrait && m_picContainer) {
        portrait->setScale(kPortraitScale);
        m_picContainer->addChild(portrait);
    }
    std::string name;
    // An abbreviation goes in front in brackets, so "AB" and "Tom" give "(AB) Tom"; without one
    // the name stands alone.
    if (!record->abbr.empty()) {
        name = "(" + record->abbr + ") ";
    }
    name += record->name;
    if (m_nameText) {
        m_nameText->setString(name);
    }
    if (m_powerText) {
        m_powerText->setString(RV_CMD_ITOA(record->power));
    }
}

void ShieldUnlockCellsWindow::dealUnBlock(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_record) {
        return;
    }
    // Only sends the request. Neither the shared list nor this row is changed here, so the row
    // stays until the table is reloaded from a changed list.
    DceBanUserChat request;
    request.set_type(BanChatOp::Unblock);
    request.set_taruid(m_record->uid);
    NetManager::getInstance()->SendMessage(kMessageId<DceBanUserChat>, request, true);
}

// --- the page ------------------------------------------------------------------------------------------------------

bool ShieldUnlockPopUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kPopupViewType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(RegionalController::shared()->getLangForKey(kTitleKey), "");
    if (m_container) {
        // The height comes from the window background less a margin of 10, so a background 700
        // high leaves 690. This must precede the creation of the table, which is given the
        // container's size.
        m_container->setContentSize(engine::Size(m_container->getContentSize().width, getWindowBgH() - kListMargin));
    }
    m_table = RVMultiColTableView::create(this, m_container ? m_container->getContentSize() : engine::Size(), nullptr);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setMultiColTableViewDelegate(this);
    m_table->setTouchPriority(1);
    if (m_container) {
        m_container->addChild(m_table);
    }
    // Kept last because loadShieldData reloads the table at once, so the table must already exist
    // and be set up.
    if (WorldData::shared()->chatBlockList.loaded) {
        loadShieldData();
    } else {
        getShieldData();
    }
    return true;
}

void ShieldUnlockPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_container", m_container);
    bind.handler("onCloseBtnClick", this, &ShieldUnlockPopUpWindow::dealClickClose);
}

void ShieldUnlockPopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(RegionalController::shared()->getLangForKey(kTitleKey), "");
    observeUntilExit(kRefreshNotice, &ShieldUnlockPopUpWindow::refreshPopView);
}

void ShieldUnlockPopUpWindow::onExit()
{
    BasePopWindow::onExit();
}

void ShieldUnlockPopUpWindow::refreshPopView(engine::Ref* /*object*/)
{
    // Set before the reload, because the reload asks numberOfCellsInTableView, which answers 0
    // while the flag is off.
    m_showsList = true;
    if (m_table) {
        m_table->reloadData();
    }
}

void ShieldUnlockPopUpWindow::loadShieldData()
{
    refreshPopView(nullptr);
}

void ShieldUnlockPopUpWindow::dealClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

engine::TableViewCell* ShieldUnlockPopUpWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The shared list may have become shorter since the table last counted it; an index past its
    // end gets no cell.
    if (index >= blocked().size()) {
        return nullptr;
    }
    thereuponInfo* record = blocked()[index];
    engine::TableViewCell* reused = table->dequeueGrid();
    if (index >= blocked().size()) {
        return nullptr;
    }
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; either way a new row is created.
    auto* row = dynamic_cast<ShieldUnlockCellsWindow*>(reused);
    if (!row) {
        return ShieldUnlockCellsWindow::create(record);
    }
    row->setShieldCellData(record);
    return row;
}

engine::Size ShieldUnlockPopUpWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned ShieldUnlockPopUpWindow::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    // One grid per line turns the multi-column table into a plain list, so a grid index is also
    // the index of the record.
    return 1;
}

unsigned ShieldUnlockPopUpWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Until the list may be shown the table is told it is empty, whatever the shared list holds.
    return m_showsList ? static_cast<unsigned>(blocked().size()) : 0;
}
