/*
 * Shows the items the player owns, one tab at a time, as a grid of tappable frames. A tab change
 * or showList sets m_tab and calls updateInfo, which fetches m_list and hands over to fillEntries;
 * tool notifications refetch through refreashData. fillEntries keeps the owned ids in m_entries,
 * pads a short list with empty frames and reloads the table, which then asks gridAtIndex for its
 * cells. Each BackpackCell listens for touches itself, and useItem picks the dialog or action by
 * item id.
 */
#include "view/popup/items/BackpackWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolBackpackLists.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/items/UseBackpackItemWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kFrame = "UI_dikuang.png";
constexpr const char* kCountFrame = "Ui_shuzi_frame.png";
constexpr float kCountFontSize = 20;

// Callers pass the result of create straight in, so a dialog that could not be made is simply not
// opened.
void openDialog(BasePopWindow* window)
{
    if (window) {
        PopupWindowManager::getInstance()->addPopupView(window, true, true, nullptr);
    }
}

} // namespace

// --- one frame ---------------------------------------------------------------------------------------------------

BackpackCell::BackpackCell() = default;
BackpackCell::~BackpackCell() = default;

bool BackpackCell::init(int itemId)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    setContentSize(engine::Size(kSide, kSide));
    m_background = RVReloadRes::create_sprite(kFrame);
    if (m_background) {
        m_background->setPosition(50, 50);
        addChild(m_background);
    }
    // The count plate and label sit in a node of their own, beside the background and not under
    // it. setData empties the background for each new item, and the label has to survive that.
    m_overlay = engine::Node::create();
    addChild(m_overlay);
    if (engine::Sprite* plate = RVReloadRes::create_sprite(kCountFrame)) {
        plate->setPosition(87, 82);
        m_overlay->addChild(plate);
    }
    m_countLabel = RVLabel::create("0", kCountFontSize);
    m_countLabel->setAnchorPoint({0.5F, 0.5F});
    m_countLabel->setPosition(87, 85);
    m_countLabel->setColor(engine::Color3B(255, 255, 255));
    m_overlay->addChild(m_countLabel);
    if (itemId == kEmpty) {
        m_itemId = kEmpty;
        m_overlay->setVisible(false);
    } else {
        setData(itemId);
        m_overlay->setVisible(true);
    }
    return true;
}

// Serves new and reused cells alike, so it has to undo whatever the previous item left behind.
void BackpackCell::setData(int itemId)
{
    m_itemId = itemId;
    // Without this a reused cell would pile the new icon on top of the old one.
    if (m_background) {
        m_background->removeAllChildrenWithCleanup(true);
    }
    // An empty cell keeps its bare frame and hides the count; m_itemId then makes onTouchEnded
    // ignore it.
    if (itemId == kEmpty) {
        m_overlay->setVisible(false);
        return;
    }
    m_overlay->setVisible(true);
    if (m_background) {
        RVUsualMeths::addItemIconToNode(itemId, m_background, engine::Size(kIconSide, kIconSide), m_countLabel, nullptr,
                                        nullptr);
    }
}

void BackpackCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Paired with the removal in onExit, so a cell is registered for touches only while it is on
    // stage.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void BackpackCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

bool BackpackCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Accepts every touch, wherever it lands; whether it was a tap on this cell is decided when it
    // ends. The start point is kept to tell a tap from a scroll.
    m_touchBegan = touch->getLocation();
    return true;
}

void BackpackCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A tap must end on the frame of a filled cell and have moved less than kScrollDistance up or
    // down. Only y is compared because the table scrolls vertically: a touch from y 400 to y 370
    // counts as 30, however far it went sideways.
    if (!m_background || !isNodeContainTouch(m_background, touch) ||
        std::fabs(touch->getLocation().y - m_touchBegan.y) >= kScrollDistance || m_itemId == kEmpty) {
        return;
    }
    useItem();
}

void BackpackCell::useItem()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    // Asks for the count at the moment of the tap rather than relying on what the grid showed; the
    // rename and relocation cases do nothing at zero.
    const int32_t owned = tools->getToolInfoByIdHandle(m_itemId)->getCNT();
    switch (m_itemId) {
    case ToolNewManager::kRenameItem:
        if (owned >= 1) {
            openDialog(ChangeNameWindow::create(std::to_string(m_itemId)));
        }
        break;
    case ToolNewManager::kRelocateItem:
        // The relocation is the world map's: without a world map on show there is nothing to move.
        if (owned >= 1 && GlobalPlatScene::instance() != nullptr) {
            auto* request = engine::Dictionary::create();
            request->setObject(engine::Integer::create(0), "point");
            request->setObject(engine::String::create(std::to_string(m_itemId)), "goodsId");
            GlobalPlatScene::doAfterCityMove(request);
            // The move takes place on the world map, so all popups are closed once it has been
            // requested.
            PopupWindowManager::getInstance()->removeAllPopupView();
        }
        break;
    // Neither this case nor the default one looks at the owned count.
    case ToolNewManager::kPortraitItem:
        openDialog(PictureChangeWindow::create());
        break;
    default:
        openDialog(UseBackpackItemWindow::create(m_itemId));
        break;
    }
}

// --- the window --------------------------------------------------------------------------------------------------

BackpackWindow::BackpackWindow() = default;

BackpackWindow::~BackpackWindow()
{
    // Sent from the destructor, so observers get a plain string and not the window, which is
    // already being torn down.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kRemoved,
                                                                                         engine::String::create("2"));
}

// The page argument is ignored, as m_page is always set to the bag. The tab has to be stored
// before updateInfo runs at the end, because that loads the tab's list.
bool BackpackWindow::init(STORE_TYPE /*page*/, STORE_RES_TYPE tab)
{
    // A plain node: the page sits under the HUD without a shade of its own.
    if (!RvAnimNode::init()) {
        return false;
    }
    m_tab = tab;
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_buildBG) {
        // The height is read before and after the resize to learn how much the background grew, in
        // whole units. Growth from 700 to 852.5 gives 152: a list at y 100 with height 600 moves
        // to y -52 with height 752, so position plus height stays 700. This comes before the table
        // is created, which takes its size from the list.
        const float noted = m_buildBG->getContentSize().height;
        changeShowBgHeight(m_buildBG);
        const float growth = std::trunc(m_buildBG->getContentSize().height - noted);
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setPositionY(m_infoList->getPositionY() - growth);
            m_infoList->setContentSize(engine::Size(size.width, size.height + growth));
        }
    }
    RVUsualMeths::setButtonLabelStr(m_warBtn, langText("240005"));
    RVUsualMeths::setButtonLabelStr(m_spdBtn, langText("220283"));
    RVUsualMeths::setButtonLabelStr(m_resBtn, langText("240004"));
    RVUsualMeths::setButtonLabelStr(m_othBtn, langText("240007"));
    if (m_infoList) {
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
        // The cast comes last, so a partly visible row counts in proportion: room for 4.5 rows of
        // 5 grids gives a capacity of 22, not 20.
        m_capacity = static_cast<int>(m_infoList->getContentSize().height / kGridHeight * kGridsInRow);
    }
    m_page = kStorePageBag;
    // Needs the table and the capacity from above, since fillEntries pads to the one and reloads
    // the other.
    updateInfo();
    return true;
}

void BackpackWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_resBtn", m_resBtn);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_othBtn", m_othBtn);
    bind.member("m_spdBtn", m_spdBtn);
    bind.member("m_warBtn", m_warBtn);
    bind.member("m_infoList", m_infoList);
    bind.handler("onClickWarBtn", this, &BackpackWindow::onClickWarBtn);
    bind.handler("onClickSpdBtn", this, &BackpackWindow::onClickSpdBtn);
    bind.handler("onClickResBtn", this, &BackpackWindow::onClickResBtn);
    bind.handler("onClickOthBtn", this, &BackpackWindow::onClickOthBtn);
}

void BackpackWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("220146"), "");
    // Both notifications lead to the same refresh. The observers last until exit, so they are
    // registered anew each time the window enters.
    observeUntilExit(ToolNewManager::kToolDataRefresh, &BackpackWindow::refreashData);
    observeUntilExit(ToolNewManager::kToolChanged, &BackpackWindow::refreashData);
}

// Null means either a tab without a button here or a button the layout did not supply; updateInfo
// skips both.
engine::ControlButton* BackpackWindow::getTabButton(STORE_RES_TYPE tab) const
{
    switch (tab) {
    case kStoreBattle:
        return m_warBtn;
    case kStoreSpeedUp:
        return m_spdBtn;
    case kStoreResource:
        return m_resBtn;
    case kStoreOther:
        return m_othBtn;
    default:
        return nullptr;
    }
}

void BackpackWindow::fillEntries()
{
    m_entries.clear();
    ToolNewManager* tools = ToolNewManager::getInstance();
    // Ids the player has none of are dropped, and the order of m_list is kept.
    for (int id : m_list) {
        if (tools->getToolInfoByIdHandle(id)->getCNT() > 0) {
            m_entries.push_back(id);
        }
    }
    const int shown = static_cast<int>(m_entries.size());
    if (shown < m_capacity) {
        // Empty frames fill the view, one more than it holds; such a short grid does not scroll.
        if (m_table) {
            m_table->setTouchEnabled(false);
        }
        // With a capacity of 20 and 7 owned items, 14 empty frames are added and the grid holds
        // 21. At exactly 20 items nothing is added and scrolling is on.
        m_entries.insert(m_entries.end(), static_cast<size_t>(m_capacity - shown + 1), BackpackCell::kEmpty);
    } else if (m_table) {
        m_table->setTouchEnabled(true);
    }
    // Reloading comes last because the table reads its row count and cells from m_entries.
    if (m_table) {
        m_table->reloadData();
    }
}

void BackpackWindow::updateInfo()
{
    // A hidden window does no work here; showList therefore makes it visible before calling.
    if (!isVisible()) {
        return;
    }
    // All four buttons are enabled first and the current one disabled afterwards, so the previous
    // tab need not be remembered.
    for (STORE_RES_TYPE tab : {kStoreBattle, kStoreSpeedUp, kStoreResource, kStoreOther}) {
        if (engine::ControlButton* button = getTabButton(tab)) {
            button->setEnabled(true);
        }
    }
    m_list = tool_backpack::backpackList(m_tab);
    if (engine::ControlButton* button = getTabButton(m_tab)) {
        button->setEnabled(false);
    }
    fillEntries();
}

void BackpackWindow::refreashData(engine::Ref* /*object*/)
{
    // Items may have been gained or used up, so the list is fetched again. The tab has not
    // changed, and the buttons are left alone.
    m_list = tool_backpack::backpackList(m_tab);
    fillEntries();
}

void BackpackWindow::showList(bool show)
{
    if (show) {
        setVisible(true);
        // Showing the window again returns to the battle tab, whichever tab was open before.
        m_tab = kStoreBattle;
        updateInfo();
        return;
    }
    // Emptying the entries and reloading leaves the hidden table with no rows; the next show fills
    // it again.
    m_entries.clear();
    if (m_table) {
        m_table->reloadData();
    }
    setVisible(false);
}

void BackpackWindow::selectTab(STORE_RES_TYPE tab)
{
    // Skips the refetch and reload when the tab is already open.
    if (m_tab == tab) {
        return;
    }
    m_tab = tab;
    updateInfo();
}

void BackpackWindow::onClickWarBtn()
{
    selectTab(kStoreBattle);
}

void BackpackWindow::onClickSpdBtn()
{
    selectTab(kStoreSpeedUp);
}

void BackpackWindow::onClickResBtn()
{
    selectTab(kStoreResource);
}

void BackpackWindow::onClickOthBtn()
{
    selectTab(kStoreOther);
}

unsigned BackpackWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Counts rows, not items, rounding up: 21 entries at 5 a row give (21 + 4) / 5 = 5 rows.
    return static_cast<unsigned>((m_entries.size() + kGridsInRow - 1) / kGridsInRow);
}

engine::TableViewCell* BackpackWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The last row may be only partly filled. With 21 entries in 5 rows of 5, indexes 21 to 24
    // have no entry and get no cell.
    if (index >= m_entries.size()) {
        return nullptr;
    }
    // Reuses a cell the table has let go, if it is a BackpackCell; otherwise a new one is made
    // below.
    if (auto* cell = table ? dynamic_cast<BackpackCell*>(table->dequeueGrid()) : nullptr) {
        cell->setData(m_entries[index]);
        return cell;
    }
    return BackpackCell::create(m_entries[index]);
}
