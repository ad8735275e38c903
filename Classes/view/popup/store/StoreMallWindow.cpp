/*
 * Lists the goods of whichever tab is picked and marks that tab by disabling it. A tab's click
 * handler goes through selectCategory to refreshStoreMallView, which has generateMallGoodsData
 * turn the shop manager's ids into row texts and then makes the table reload; the table asks back
 * through the data source methods, which turn a row text into a cell. The stored category and the
 * row texts are the state these steps share. Touches and the refresh message are received only
 * between onEnter and onExit.
 */
#include "view/popup/store/StoreMallWindow.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/regional/RegionalController.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/store/StoreMallsCell.h"
#include "view/popup/store/StoreRules.h"
#include "view/popup/store/StoreWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

constexpr int kShowType = 5;
// onEnter subscribes under this name, and onExit and the destructor unsubscribe under it, so all
// three must use the same string.
constexpr const char* kHotRefresh = "msg.tool.hotget.return";
constexpr const char* kHideDescription = "store.mall.hide.des";

/// Each category's title key and the goods group it lists; the index is the category less one.
struct Category {
    // A language key that init looks up when it labels the tabs, not text to show as it is.
    const char* titleKey;
    int group;
};
// Category 3, for instance, reads the entry at index 2: key 240004 and the resource group. The
// entries must stay in the order of the category numbers that tabOf uses, or a tab would carry one
// title and list another group's goods.
constexpr std::array<Category, StoreMallWindow::kCategories> kCategoryTable{{
    {"240005", ShopItemNewManager::kWarGroup},
    {"240006", ShopItemNewManager::kBuffGroup},
    {"240004", ShopItemNewManager::kResourceGroup},
    {"240007", ShopItemNewManager::kOtherGroup},
    {"240008", ShopItemNewManager::kHotGroup},
}};

// Hands out the address of the manager's own list, not a copy, so a refresh reads the ids the
// manager holds at that moment. The five groups in the table above each have a case; another value
// gives null, which generateMallGoodsData turns into an empty list.
const std::vector<int>* groupList(int group)
{
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    switch (group) {
    case ShopItemNewManager::kResourceGroup:
        return &shop->resGoods;
    case ShopItemNewManager::kWarGroup:
        return &shop->warGoods;
    case ShopItemNewManager::kBuffGroup:
        return &shop->buffGoods;
    case ShopItemNewManager::kOtherGroup:
        return &shop->othGoods;
    case ShopItemNewManager::kHotGroup:
        return &shop->hotGoods;
    default:
        return nullptr;
    }
}

} // namespace

StoreMallWindow::StoreMallWindow() = default;

StoreMallWindow::~StoreMallWindow()
{
    // Repeats the removal done by onExit, so that no entry for this page is left behind if it is
    // destroyed without that call.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kHotRefresh);
}

void StoreMallWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_warBtn", m_warBtn);
    bind.member("m_buffBtn", m_buffBtn);
    bind.member("m_resBtn", m_resBtn);
    bind.member("m_othBtn", m_othBtn);
    bind.member("m_hotBtn", m_hotBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_timeTitleText", m_timeTitleText);
    bind.member("m_timeLeftText", m_timeLeftText);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    bind.handler("onClickWarBtn", this, &StoreMallWindow::dealClickBattle);
    bind.handler("onClickBuffBtn", this, &StoreMallWindow::dealClickBuffEffect);
    bind.handler("onClickResBtn", this, &StoreMallWindow::dealClickResource);
    bind.handler("onClickOthBtn", this, &StoreMallWindow::dealClickOtherGoods);
    bind.handler("onClickHotBtn", this, &StoreMallWindow::dealClickHotGoods);
}

// The layout must be loaded first, since it supplies the tabs and the list node, and the title
// positions must be noted before the first refresh, which moves each title back to them.
bool StoreMallWindow::init(int category)
{
    if (!Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile("ShopMallWindow", this, this)) {
        setContentSize(root->getContentSize());
    }
    // What the window has beyond the design height. With 100 units more, the side bar grows by 100
    // and moves down by 100, and the list grows by 100; on a shorter window the value is negative
    // and both shrink.
    const float extra = engine::Director::getInstance().getWinSize().height - BasePopWindow::kDesignHeight;
    if (m_sideBar9Spr) {
        const engine::Size size = m_sideBar9Spr->getPreferredSize();
        m_sideBar9Spr->setPreferredSize(engine::Size(size.width, size.height + extra));
        m_sideBar9Spr->setPositionY(m_sideBar9Spr->getPositionY() - extra);
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + extra));
        // Created after the list node has got its final height, because the size of the view is
        // taken from it.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(1);
        m_tableView->setDelegate(this);
        m_infoList->addChild(m_tableView);
    }
    // Taken once here; generateMallGoodsData compares the goods with this stored value, not with
    // the live level.
    m_mainLevel = FunctionBuildingController::getInstance()->getMainBuildingLv();
    for (int c = 1; c <= kCategories; ++c) {
        if (engine::ControlButton* tab = tabOf(c)) {
            RVUsualMeths::setButtonLabelStr(tab, langText(kCategoryTable.at(static_cast<size_t>(c - 1)).titleKey));
            if (engine::Node* title = tab->getTitleLabel()) {
                m_titlePositions.at(static_cast<size_t>(c - 1)) = title->getPosition();
            }
        }
    }
    // Set directly and not through selectCategory, which does nothing when the number equals the
    // stored one; the first fill has to run in any case.
    m_category = category;
    refreshStoreMallView(nullptr);
    // Covers a category outside 1 to 5, for which generateMallGoodsData leaves this node alone.
    if (m_timeNode) {
        m_timeNode->setVisible(false);
    }
    if (m_timeTitleText) {
        m_timeTitleText->setString(RegionalController::shared()->getLangForKey1("115824", ""));
    }
    return true;
}

// Callers must test the result, which is null for an unknown number and also when the layout
// supplied no such button.
engine::ControlButton* StoreMallWindow::tabOf(int category) const
{
    switch (category) {
    case kStoreBattle:
        return m_warBtn;
    case kStoreSpeedUp:
        return m_buffBtn;
    case kStoreResource:
        return m_resBtn;
    case kStoreOther:
        return m_othBtn;
    case kStoreHot:
        return m_hotBtn;
    default:
        return nullptr;
    }
}

void StoreMallWindow::onEnter()
{
    Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, 1, false);
        // Remembered so that onExit takes back only a registration that was really made.
        m_touchRegistered = true;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &StoreMallWindow::refreshStoreMallView, kHotRefresh);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kShowType);
    }
}

void StoreMallWindow::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kHotRefresh);
    Node::onExit();
}

// Serves as the handler of the refresh message and as a plain call with null, since the sender is
// not read. The rows must be rebuilt before the reload, because the table then asks for their
// count and cells.
void StoreMallWindow::refreshStoreMallView(engine::Ref* /*sender*/)
{
    generateMallGoodsData();
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

// Rebuilds the rows from nothing on each call. With a category outside 1 to 5 no group is chosen,
// so the tabs all stay enabled and the list comes out empty.
void StoreMallWindow::generateMallGoodsData()
{
    m_rowTexts.clear();
    m_currentGroup = nullptr;
    for (int c = 1; c <= kCategories; ++c) {
        if (engine::ControlButton* tab = tabOf(c)) {
            // Frees the tab that was picked before; only the current one is disabled again below.
            tab->setEnabled(true);
            RVUsualMeths::setButtonLabelPoint(tab, m_titlePositions.at(static_cast<size_t>(c - 1)));
        }
    }
    if (m_category >= 1 && m_category <= kCategories) {
        m_currentGroup = groupList(kCategoryTable.at(static_cast<size_t>(m_category - 1)).group);
        if (engine::ControlButton* tab = tabOf(m_category)) {
            tab->setEnabled(false);
        }
        if (m_timeNode) {
            m_timeNode->setVisible(false);
        }
    }
    m_shownGoods.clear();
    if (m_currentGroup) {
        ShopItemNewManager* shop = ShopItemNewManager::getInstance();
        for (const int id : *m_currentGroup) {
            const ShopCellLiteData& goods = shop->getShopGoodsLiteInfoById(id);
            // With a stored level of 10, goods that open at 10 pass and those that open at 11 are
            // dropped. A price of zero or less drops the goods at any level.
            if (goods.price > 0 && goods.buyLevel <= m_mainLevel) {
                m_shownGoods.push_back(id);
            }
        }
    }
    m_rowTexts = store_rules::mallRows(m_shownGoods);
}

void StoreMallWindow::selectCategory(int category)
{
    if (m_category == category) {
        return;
    }
    m_category = category;
    refreshStoreMallView(nullptr);
}

void StoreMallWindow::dealClickBattle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kStoreBattle);
}

void StoreMallWindow::dealClickBuffEffect(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kStoreSpeedUp);
}

void StoreMallWindow::dealClickResource(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kStoreResource);
}

void StoreMallWindow::dealClickOtherGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kStoreOther);
}

void StoreMallWindow::dealClickHotGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kStoreHot);
}

unsigned StoreMallWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rowTexts.size());
}

engine::Size StoreMallWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_rowTexts.size() ? kRowSize : engine::Size();
}

// Splits a row text at the colon: 101:102 gives left id 101 and right id 102. An index past the
// end, or a text without exactly two parts, gives null.
engine::TableViewCell* StoreMallWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rowTexts.size()) {
        return nullptr;
    }
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(m_rowTexts[idx], ":", parts);
    if (parts.size() != 2) {
        return nullptr;
    }
    const int left = std::atoi(parts[0].c_str());
    const int right = std::atoi(parts[1].c_str());
    // A cell handed back by the table is refilled in place. If there is none, or it is of another
    // type, the cast gives null and a new cell is made, with the list node it needs for its touch
    // test.
    if (auto* cell = dynamic_cast<StoreMallsCell*>(table ? table->dequeueCell("") : nullptr)) {
        cell->setCellData(left, right);
        return cell;
    }
    return StoreMallsCell::create(left, right, m_infoList);
}

// Claims only touches that begin outside the list and leaves those inside to others. Without a
// list node every touch is claimed.
bool StoreMallWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return !m_infoList || !isNodeContainTouch(m_infoList, touch);
}

void StoreMallWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Tests the release point afresh, so a drag that begins outside the list and ends inside it
    // posts nothing.
    if (!m_infoList || !isNodeContainTouch(m_infoList, touch)) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kHideDescription);
    }
}
