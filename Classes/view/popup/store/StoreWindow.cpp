/*
 * Runs the shop window around one piece of state, m_page. init loads the layout, fits the list to
 * the screen, creates both pages and calls updateInfo, which places the page that m_page names in
 * its holder and empties the other holder. The tab handlers change m_page first and then call
 * updateInfo, which relies on that order. The table methods build item rows from m_itemIds, with
 * heights that depend on the open page.
 */
#include "view/popup/store/StoreWindow.h"

#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/store/StoreBagWindow.h"
#include "view/popup/store/StoreMallWindow.h"
#include "view/popup/store/ToolsCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// These are text ids for langText, not words to display. kShopTitle is the window title while the
// backpack is open; kBagTitle appears on the tab button alone.
constexpr const char* kShopTitle = "220146";
constexpr const char* kStoreTitle = "240002";
constexpr const char* kBagTitle = "240001";
constexpr float kGiftRowHeight = 70;
constexpr float kChestRowBase = 217;

} // namespace

StoreWindow::StoreWindow() = default;
StoreWindow::~StoreWindow() = default;

// The strings are the keys by which the layout finds its members and handlers, so they must match
// the layout file even if a C++ name changes.
void StoreWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_storeBtn", m_storeBtn);
    bind.member("m_bagBtn", m_bagBtn);
    bind.member("m_warBtn", m_warBtn);
    bind.member("m_spdBtn", m_spdBtn);
    bind.member("m_resBtn", m_resBtn);
    bind.member("m_othBtn", m_othBtn);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_BGNode", m_BGNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_bagNode", m_bagNode);
    bind.member("m_mallNode", m_mallNode);
    bind.handler("onCloseClick", this, &StoreWindow::dealCloseClick);
    bind.handler("onClickStoreBtn", this, &StoreWindow::dealClickStore);
    bind.handler("onClickBagBtn", this, &StoreWindow::dealClickBag);
}

bool StoreWindow::init(int page, int category)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_page = page;
    m_category = category;
    // The atlas is loaded before the layout that is built next. The cleanup function passes false
    // for the same index to balance this call, and captures nothing, so it does not depend on the
    // window object.
    RVReloadRes::do_resource_by_zpv_common_index(kShopAtlas, true);
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        RVReloadRes::do_resource_by_zpv_common_index(kShopAtlas, false);
    });
    if (engine::Node* root = loadLayoutFile("ShopWindow", this, this)) {
        setContentSize(root->getContentSize());
    }
    setWindowTitleName(langText(kShopTitle), "");

    if (m_BGNode) {
        // The background's growth is measured by comparing its height before and after the call.
        // The list is lowered and lengthened by the same amount: with a growth of 200 it moves
        // down 200 and gains 200 in height, so its top edge stays put if it is placed by its
        // bottom edge.
        const float before = m_BGNode->getContentSize().height;
        changeShowBgHeight(m_BGNode);
        const int grown = static_cast<int>(m_BGNode->getContentSize().height - before);
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(grown));
            m_infoList->setContentSize(engine::Size(size.width, size.height + static_cast<float>(grown)));
        }
    }
    RVUsualMeths::setButtonLabelStr(m_storeBtn, langText(kStoreTitle));
    RVUsualMeths::setButtonLabelStr(m_bagBtn, langText(kBagTitle));

    if (m_infoList) {
        // Created after the list has been resized, because the view takes its size from the list
        // at this moment.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(1);
        m_tableView->setDelegate(this);
        m_infoList->addChild(m_tableView);
    }

    ToolNewManager* tools = ToolNewManager::getInstance();
    // An empty backpack opens on the store, whatever page was asked for.
    if (tools->getTotalCountInBagHandle() < 1) {
        m_page = kStorePageMall;
    }
    // The selection lives in the shared manager and would otherwise carry over from an earlier
    // opening of the shop.
    tools->bagSelectId = 0;

    // Uses m_page after the empty-backpack correction. A shop that opens on the backpack gets a
    // mall page set to hot goods; one that opens on the store, even because the backpack was
    // empty, gets the requested category.
    m_mallPage = StoreMallWindow::create(m_page == kStorePageBag ? kStoreHot : m_category);
    m_bagPage = StoreBagWindow::create();
    for (engine::Node* page : {static_cast<engine::Node*>(m_mallPage), static_cast<engine::Node*>(m_bagPage)}) {
        if (page) {
            page->setPositionY(kPageY);
        }
    }
    updateInfo();
    for (engine::ControlButton* tab : {m_storeBtn.getObject(), m_bagBtn.getObject()}) {
        if (tab) {
            tab->setZoomOnTouchDown(false);
        }
    }
    return true;
}

void StoreWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Replaces the general title set in init with the one for the page that is open.
    setTitleByPage();
}

void StoreWindow::onExit()
{
    BasePopWindow::onExit();
}

void StoreWindow::setTitleByPage()
{
    // This text shows for a page number that is neither tab; updateInfo treats such a number as
    // the store, since it tests for the backpack alone.
    std::string title = "Set new tab name";
    if (m_page == kStorePageMall) {
        title = langText(kStoreTitle);
    } else if (m_page == kStorePageBag) {
        title = langText(kShopTitle);
    }
    setWindowTitleName(title, "");
}

// Brings tabs and holders into line with m_page. The open page's tab is disabled and 60 high, the
// other is enabled and 50 high, so the enabled tab is the one that leads away from the current
// page.
void StoreWindow::updateInfo()
{
    const bool bag = m_page == kStorePageBag;
    if (m_storeBtn) {
        m_storeBtn->setEnabled(bag);
        m_storeBtn->setPreferredSize(bag ? kTabSize : kOpenTabSize);
    }
    if (m_bagBtn) {
        m_bagBtn->setEnabled(!bag);
        m_bagBtn->setPreferredSize(bag ? kOpenTabSize : kTabSize);
    }
    engine::Node* shownHolder = bag ? m_bagNode.getObject() : m_mallNode.getObject();
    engine::Node* hiddenHolder = bag ? m_mallNode.getObject() : m_bagNode.getObject();
    engine::Node* shown = bag ? static_cast<engine::Node*>(m_bagPage) : static_cast<engine::Node*>(m_mallPage);
    if (hiddenHolder) {
        // The removed page survives, because m_mallPage or m_bagPage still holds it, and it can be
        // added again when its tab is chosen.
        hiddenHolder->removeAllChildrenWithCleanup(true);
    }
    // The parent check makes a repeated call harmless: a page already in its holder is not added a
    // second time.
    if (shownHolder && shown && shown->getParent() != shownHolder) {
        shownHolder->addChild(shown);
    }
}

void StoreWindow::dealClickStore(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // A press on the open tab changes nothing. Otherwise m_page must be set before updateInfo,
    // which reads it to choose the page.
    if (m_page == kStorePageMall) {
        return;
    }
    m_page = kStorePageMall;
    setWindowTitleName(langText(kStoreTitle), "");
    updateInfo();
}

void StoreWindow::dealClickBag(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_page == kStorePageBag) {
        return;
    }
    m_page = kStorePageBag;
    setWindowTitleName(langText(kShopTitle), "");
    updateInfo();
}

void StoreWindow::dealCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

engine::Node* StoreWindow::getUiGuideNode(const std::string& key)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(key, "_", parts);
    // A key passes if it is one of four fixed names or if its second part, split at "_", is
    // "flash" or "find", as in "GD_find_2". Other keys get null without asking the backpack page.
    const bool named = key == "GD_first" || key == "GD_use" || key == "GD_out" || key == "GD_reward";
    const bool slot = parts.size() > 1 && (parts[1] == "flash" || parts[1] == "find");
    if (!named && !slot) {
        return nullptr;
    }
    // The backpack page exists even while the store is open, so the holder's child count is what
    // tells whether it is on display.
    if (!m_bagPage || !m_bagNode || m_bagNode->getChildrenCount() < 1) {
        return nullptr;
    }
    return m_bagPage->getUiGuideNode(key);
}

engine::Rect StoreWindow::getBagTabRect() const
{
    if (!m_bagBtn || !m_bagBtn->getParent()) {
        return {};
    }
    // The button's position is relative to its parent, so the parent does the conversion. The
    // result goes in the rectangle's origin, so a caller must not take that point for a corner.
    const engine::Vec2 centre = m_bagBtn->getParent()->convertToWorldSpace(m_bagBtn->getPosition());
    return {centre, m_bagBtn->getContentSize()};
}

// Records the value that getCategory returns; the mall page was given its category when init
// created it.
void StoreWindow::setCategory(int category)
{
    if (m_category != category) {
        m_category = category;
    }
}

void StoreWindow::dealClickBattle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setCategory(kStoreBattle);
}

void StoreWindow::dealClickSpeed(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setCategory(kStoreSpeedUp);
}

void StoreWindow::dealClickResource(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setCategory(kStoreResource);
}

void StoreWindow::dealClickOtherGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setCategory(kStoreOther);
}

// Both ids must be known to the manager, as the results are dereferenced without a check. The
// comparison is strict, as the standard sort requires, so equal items must not report true.
bool sortByUse(int a, int b)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    return tools->getToolInfoByIdHandle(a)->use > tools->getToolInfoByIdHandle(b)->use;
}

bool sortByUseOder(int a, int b)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    return tools->getToolInfoByIdHandle(a)->order < tools->getToolInfoByIdHandle(b)->order;
}

void StoreWindow::sortStoreData()
{
    if (!m_itemIds.empty()) {
        // A stable sort keeps equal items in their earlier order, so sorting by order first and by
        // use second leaves the usable items in front with each group still in order.
        std::stable_sort(m_itemIds.begin(), m_itemIds.end(), sortByUse);
    }
}

void StoreWindow::sortStoreDataByOrderCount()
{
    if (!m_itemIds.empty()) {
        std::stable_sort(m_itemIds.begin(), m_itemIds.end(), sortByUseOder);
    }
}

unsigned StoreWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_itemIds.size());
}

engine::Size StoreWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (idx >= m_itemIds.size()) {
        return {};
    }
    const int id = m_itemIds[idx];
    ToolNewManager* tools = ToolNewManager::getInstance();
    // A store row for an item with use 1 grows with its gift list: two gifts give 70 × 2 + 217 =
    // 357. Without gifts, or on the backpack page, the row keeps the standard 197.
    if (m_page == kStorePageMall && tools->getToolInfoByIdHandle(id)->use == 1) {
        const auto* gifts = tools->findToolRewardsHandle(id);
        if (gifts && !gifts->empty()) {
            return {kItemRowSize.width, kGiftRowHeight * static_cast<float>(gifts->size()) + kChestRowBase};
        }
    }
    return kItemRowSize;
}

engine::TableViewCell* StoreWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_itemIds.size()) {
        return nullptr;
    }
    // The cast gives null both when there is no row to reuse and when the row is of another type,
    // and a new one is then created. A reused row gets its id and page again, since it still
    // carries those of its former place.
    if (auto* row = dynamic_cast<ToolsCell*>(table ? table->dequeueCell("") : nullptr)) {
        row->setToolCellData(m_itemIds[idx], m_page);
        return row;
    }
    return ToolsCell::create(m_itemIds[idx], m_page, m_infoList);
}
