/*
 * Shows a list of expired items in a popup and closes it on the button or on a touch outside the
 * panel. The window keeps the item array and, as the table's data source, answers from it for the
 * row count and each row's content. Rows are reused cells, so setData replaces the icon and the
 * loss text each time. A missing item list makes init fail before any layout is loaded.
 */
#include "view/popup/store/StoreBagTimeOutWindow.h"

#include "controller/scene/PopupWindowManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"

StoreBagTimeOutWindow::StoreBagTimeOutWindow() = default;
StoreBagTimeOutWindow::~StoreBagTimeOutWindow() = default;

void StoreBagTimeOutWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_LoseTxt", m_LoseTxt);
    bind.handler("onClickCloseBtn", this, &StoreBagTimeOutWindow::onCloseClick);
}

bool StoreBagTimeOutWindow::init(engine::Dictionary* expired)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kAtlas, true);
    // Pairs the load above with its release. It is registered before the list is checked, so the
    // cleanup is already in place when init returns false below.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kAtlas, false); });
    auto* items = expired ? expired->objectAs<engine::Array>("items") : nullptr;
    if (!items) {
        return false;
    }
    // Stored before the table is created, because the data source methods answer from this member
    // and would report no rows without it.
    m_items = items;
    loadLayoutFile("ShopPackTime", this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    claimTouches(1, true);
    // Without a scroll area there is no table, but the texts are still set and init succeeds.
    if (m_scrollArea) {
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        m_tableView->setPosition(kListX, 0);
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_scrollArea->addChild(m_tableView);
    }
    if (m_titleTxt) {
        m_titleTxt->setString(langText("240041"));
    }
    if (m_timeTxt) {
        m_timeTxt->setString(langText("240040"));
    }
    if (m_LoseTxt) {
        m_LoseTxt->setString(langText("240041"));
    }
    return true;
}

void StoreBagTimeOutWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The button and an outside touch both end here; the flag makes sure that the popup is removed
    // only once.
    if (m_closed) {
        return;
    }
    m_closed = true;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool StoreBagTimeOutWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch inside the panel is declined and leaves the window open. Any other touch closes it
    // and is claimed.
    if (m_clickArea && isNodeContainTouch(m_clickArea, touch)) {
        return false;
    }
    onCloseClick(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}

engine::Size StoreBagTimeOutWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {m_scrollArea ? m_scrollArea->getContentSize().width : 0, kRowHeight};
}

engine::Size StoreBagTimeOutWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    // The height must agree with cellSizeForTable: five rows take 5 * 130 = 650 in either answer.
    return {10, kRowHeight};
}

unsigned StoreBagTimeOutWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_items ? static_cast<unsigned>(m_items->count()) : 0;
}

engine::TableViewCell* StoreBagTimeOutWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // An empty queue gives null, which the cast passes on, so a new cell is made only when none of
    // the right type can be reused.
    auto* cell = dynamic_cast<StoreBagTimeOutCell*>(table ? table->dequeueCell("") : nullptr);
    if (!cell) {
        cell = StoreBagTimeOutCell::create();
    }
    if (cell && m_items && idx < m_items->count()) {
        cell->setData(m_items->objectAt<engine::Ref>(idx));
    }
    return cell;
}

StoreBagTimeOutCell::StoreBagTimeOutCell() = default;
StoreBagTimeOutCell::~StoreBagTimeOutCell() = default;

void StoreBagTimeOutCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode1", m_picNode1);
    bind.member("m_picBG1", m_picBG1);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_markTxt", m_markTxt);
    bind.member("m_timeTxt", m_timeTxt);
}

bool StoreBagTimeOutCell::init()
{
    const bool ready = TableViewCell::init();
    if (ready) {
        loadLayoutFile("ShopPackTimeItem", this, this);
        // This text is the same for every item, so it is set once here and not in setData.
        if (m_markTxt) {
            m_markTxt->setString(langText("240042"));
        }
    }
    return ready;
}

void StoreBagTimeOutCell::setData(engine::Ref* entry)
{
    // An entry that is not a dictionary leaves the cell exactly as it was.
    auto* item = dynamic_cast<engine::Dictionary*>(entry);
    if (!item) {
        return;
    }
    m_itemId = dict_read::integer(item, "itemId");
    const auto* lost = item->objectAs<engine::Integer>("losecount");
    // The count is taken straight from an Integer object when there is one; other forms go through
    // dict_read.
    m_loseCount = lost ? lost->getValue() : dict_read::integer(item, "losecount");
    if (m_picNode1) {
        // A row taken from the queue shows only its new item.
        m_picNode1->removeAllChildrenWithCleanup(true);
        const engine::Size box = m_picBG1 ? m_picBG1->getContentSize() : engine::Size(100, 100);
        // The id is passed negated, so item 200021 goes in as -200021, whereas StoreBagCell passes
        // its ids unchanged. The title label is handed over here too, so without a picture node
        // this method leaves it alone.
        RVUsualMeths::addItemIconToNode(-m_itemId, m_picNode1, box, nullptr, m_titleTxt, nullptr);
    }
    if (m_timeTxt) {
        m_timeTxt->setString(langText("240043") + " " + RV_ITOA_S(m_loseCount));
    }
}
