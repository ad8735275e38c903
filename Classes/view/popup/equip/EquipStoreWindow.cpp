// The equipment store: tabs, the browse and sale lists, the quality boxes, the sale and what follows a wear.
#include "view/popup/equip/EquipStoreWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/equip/EquipSelectLite.h"
#include "view/popup/equip/EquipSellCell.h"

#include "DceEquipUp.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStoreUiType = 18;
constexpr float kBgX = -390;
constexpr float kBgY = -390;
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kTouchPriority = 1;
constexpr float kSlideSeconds = 0.3F;
constexpr int kWaitingOpacity = 64;
constexpr float kTipSeconds = 7.0F;
// The largest 32-bit signed integer.
constexpr int kTipForever = 2147483647;
/// Sale rows are made with this index; it is not used.
constexpr unsigned kSaleRowIndex = 999999999;
const engine::Color3B kTabTitle(254, 220, 165);
const engine::Color3B kTabTitleHighlighted(93, 73, 54);
// Entry i is the title of tab i + 1; init reads kTabs entries, so the two must stay in step.
constexpr const char* kTabTitles[] = {"220443", "220433", "220434", "220435", "220436"};
// Entry i titles the button of quality i, and init reads kQualities entries.
constexpr const char* kQualityTitles[] = {"244001", "244002", "244003", "244004", "244005", "244006"};
/// What the sale list holds: pieces of these qualities that are not worn.
const std::vector<std::string> kSaleQualities = {"0", "1", "2", "3"};
const std::vector<std::string> kAllQualities = {"0", "1", "2", "3", "4", "5"};

int qualityOf(const EquipStructure* piece)
{
    // A null piece counts as quality 0, which lets the comparator take entries that are not
    // pieces.
    return piece ? dict_read::integer(piece->equipRow.getObject(), "quality") : 0;
}

} // namespace

EquipStoreWindow::EquipStoreWindow() = default;

EquipStoreWindow::~EquipStoreWindow()
{
    // The selection is still null when the base init failed, since init creates it only after
    // that.
    if (m_saleSelection) {
        m_saleSelection->removeAllObjects();
    }
    m_saleSelection = nullptr;
}

bool EquipStoreWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    // Created before the layout and the table, because the row builder and the reset use it
    // without a null test.
    m_saleSelection = engine::Dictionary::create();
    m_totalPrice = 0;
    setCleanupFunction([] {});
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(kBgX, kBgY), kBgWidth, kBgHeight);
    // Fills the bound members; everything below that moves or labels a node depends on it.
    loadLayoutFile(kLayout, this, this);
    setWindowTitleName(langText("220439"), "");
    RVUsualMeths::setButtonLabelStr(m_cancelButton, langText("220445"));
    RVUsualMeths::setButtonLabelStr(m_sellButton, langText("220444"));
    if (m_noEquip) {
        m_noEquip->setString(langText("220477"));
        m_noEquip->setVisible(false);
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    const float e = getWindowExtHeight();
    if (m_sellDownNode) {
        // Remembers the resting height, lowered by half the extra window height, as the reference
        // for each later slide. With the node at 100 and 50 extra, the base is 75, and the panel
        // starts kPanelTravel below that.
        m_salePanelBase = static_cast<int>(m_sellDownNode->getPositionY() - e * 0.5F);
        m_sellDownNode->setPositionY(static_cast<float>(m_salePanelBase) - kPanelTravel);
    }
    if (m_shadowNode) {
        m_shadowNode->setPositionY(m_shadowNode->getPositionY() - e * 0.5F);
        m_shadowNode->setContentSize(engine::Size(screen.width, m_shadowNode->getContentSize().height + e));
    }
    if (m_scrollArea) {
        m_listBase = static_cast<int>(m_scrollArea->getPositionY() - e * 0.5F);
        // The list gains the whole extra height while its position drops by half of it, so the
        // gain is shared between its lower and upper ends.
        m_listSize = engine::Size(kRowWidth, m_scrollArea->getContentSize().height + e);
        m_scrollArea->setPositionY(static_cast<float>(m_listBase));
        m_scrollArea->setContentSize(m_listSize);
    }
    if (m_tabNode) {
        m_tabNode->setPositionY(m_tabNode->getPositionY() + e * 0.5F);
    }
    frushTotalPrice();
    if (m_scrollArea) {
        // The view takes the area's size, so the table is made after the area has been stretched.
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setDelegate(this);
            m_tableView->setTouchPriority(kTouchPriority);
            m_scrollArea->addChild(m_tableView);
        }
    }
    for (int i = 0; i < kTabs; ++i) {
        if (engine::ControlButton* tab = m_tabs[i]) {
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Normal);
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Disabled);
            tab->setTitleColorForState(kTabTitleHighlighted, engine::ControlState::Highlighted);
            RVUsualMeths::setButtonLabelStr(tab, langText(kTabTitles[i]));
        }
    }
    for (int i = 0; i < kQualities; ++i) {
        RVUsualMeths::setButtonLabelStr(m_qualityButtons[i], langText(kQualityTitles[i]));
    }
    // The boxes answer the window's own touches only.
    for (int tag = 0; tag < kQualities; ++tag) {
        if (engine::ControlButton* box = qualityBox(tag)) {
            // Without this the button would handle the tap itself, whereas here its enabled state
            // is used as the on/off state of a quality.
            box->setTouchEnabled(false);
        }
    }
    claimTouches(kTouchPriority, true);
    onTab1Click();
    return true;
}

void EquipStoreWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("mainNode", m_mainNode);
    bind.member("shadowNode", m_shadowNode);
    bind.member("scrollArea", m_scrollArea);
    bind.member("sellDownNode", m_sellDownNode);
    bind.member("tabNode", m_tabNode);
    for (int i = 0; i < kTabs; ++i) {
        bind.member(fmt::format("tab{}", i + 1), m_tabs[i]);
    }
    for (int i = 0; i < kQualities; ++i) {
        bind.member(fmt::format("m_btn_quality{}", i), m_qualityButtons[i]);
    }
    bind.member("qualityTabNode", m_qualityTabNode);
    bind.member("cancelButton", m_cancelButton);
    bind.member("sellButton", m_sellButton);
    bind.member("m_totalPrice", m_totalPriceLabel);
    bind.member("noEquip", m_noEquip);
    bind.handler("onTab1Click", this, &EquipStoreWindow::onTab1Click);
    bind.handler("onTab2Click", this, &EquipStoreWindow::onTab2Click);
    bind.handler("onTab3Click", this, &EquipStoreWindow::onTab3Click);
    bind.handler("onTab4Click", this, &EquipStoreWindow::onTab4Click);
    bind.handler("onTab5Click", this, &EquipStoreWindow::onTab5Click);
    bind.handler("onCancelClick", this, &EquipStoreWindow::onCancelClick);
    bind.handler("onSellClick", this, &EquipStoreWindow::onSellClick);
}

void EquipStoreWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kStoreUiType);
        hud->setPopupViewTopRightButtomLabel(langText("220444").c_str());
    }
    // The observers last only until exit, so a window that comes back has to register them again
    // here.
    observeUntilExit("msgEquipListUpdate", &EquipStoreWindow::reflushEquipsByType);
    observeUntilExit("msgEquipWear", &EquipStoreWindow::onEquipWear);
    observeUntilExit("uiMainTopRightClicked", &EquipStoreWindow::onSellBtnClick);
    BasePopWindow::onEnter();
    // A page that comes back shows the list again.
    if (!m_shownList && m_soldierFilter >= 0) {
        showEquipsByType(m_soldierFilter);
    }
}

void EquipStoreWindow::onExit()
{
    BasePopWindow::onExit();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        if (engine::ControlButton* button = hud->getTopRightBtn()) {
            // The button belongs to the HUD and outlives this window, so the highlight that sale
            // mode gave it must be undone.
            button->setEnabled(true);
            button->setHighlighted(false);
        }
    }
    // With no list the table is told it has 0 rows; onEnter takes the null as its sign to rebuild
    // the list from the kept filter.
    m_shownList = nullptr;
}

engine::ControlButton* EquipStoreWindow::qualityBox(int tag) const
{
    // Boxes are found by tag, which equals the quality they stand for; a missing node or a child
    // of another type gives null.
    return m_qualityTabNode ? dynamic_cast<engine::ControlButton*>(m_qualityTabNode->getChildByTag(tag)) : nullptr;
}

void EquipStoreWindow::showTab(int tab)
{
    for (int i = 0; i < kTabs; ++i) {
        if (m_tabs[i]) {
            // The open tab is disabled so that it cannot be chosen again, and the others are
            // enabled.
            m_tabs[i]->setEnabled(i + 1 != tab);
        }
    }
    // Has to come before the list is shown: the selection may hold pieces of the old tab, and the
    // rows read it while the table reloads.
    resetSellQualityAndClearSellDic();
    // Tab 1 becomes filter 0, meaning all soldier types, and tab 4 becomes filter 3.
    showEquipsByType(tab - 1);
}

void EquipStoreWindow::showEquipsByType(int soldierFilter)
{
    // Kept so that mode changes, quality taps and list updates can rebuild the same tab.
    m_soldierFilter = soldierFilter;
    // Filter 0 asks for types "1" to "4" together; filter 3 asks for "3" alone.
    const std::vector<std::string> soldiers = soldierFilter == 0 ? std::vector<std::string>{"1", "2", "3", "4"}
                                                                 : std::vector<std::string>{RV_ITOA(soldierFilter)};
    const std::vector<EquipStructure*> found =
        EquipController::getInstance()->getFilterEquips(soldiers, m_saleMode ? kSaleQualities : kAllQualities,
                                                        m_saleMode ? EQUIPE_SHOWMODEL_STORED : EQUIPE_SHOWMODEL_ALL);
    engine::Array* shown = engine::Array::createWithCapacity(found.size());
    for (EquipStructure* piece : found) {
        shown->addObject(piece);
    }
    shown->sort(&EquipStoreWindow::shortEquipByQuality);
    // Replaced before reloadData, because the table callbacks read the rows from this member.
    m_shownList = shown;
    if (m_noEquip) {
        m_noEquip->setVisible(shown->count() == 0);
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

bool EquipStoreWindow::shortEquipByQuality(engine::Ref* a, engine::Ref* b)
{
    return qualityOf(dynamic_cast<EquipStructure*>(a)) < qualityOf(dynamic_cast<EquipStructure*>(b));
}

engine::TableViewCell* EquipStoreWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_shownList || idx >= m_shownList->count()) {
        return nullptr;
    }
    auto* piece = m_shownList->objectAt<EquipStructure>(idx);
    // Both modes share one reuse queue, so after a mode change the row handed back may be of the
    // other class. The casts below detect that, and a new row is made instead.
    engine::TableViewCell* reused = table->dequeueCell("");
    if (m_saleMode) {
        auto* row = dynamic_cast<EquipSellCell*>(reused);
        if (!row) {
            row = EquipSellCell::create(true, kSaleRowIndex);
        }
        if (row) {
            row->setEquipData(piece, true);
            // Runs even when setEquipData skips its redraw, so a reload after a quality tap
            // updates the marks of pieces already on screen. It also has to follow setEquipData,
            // which hides the mark when it redraws.
            row->setSelected(piece && m_saleSelection->objectForKey(piece->equip.id()) != nullptr);
        }
        return row;
    }
    if (auto* row = dynamic_cast<EquipSelectLiteCell*>(reused)) {
        row->setData(piece);
        return row;
    }
    return EquipSelectLiteCell::create(piece, true);
}

unsigned EquipStoreWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_shownList ? static_cast<unsigned>(m_shownList->count()) : 0;
}

void EquipStoreWindow::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    // Browse rows are of another class, so the cast gives null for them and a tap changes no
    // selection.
    auto* row = dynamic_cast<EquipSellCell*>(cell);
    auto* piece = row ? dynamic_cast<EquipStructure*>(row->getShown()) : nullptr;
    if (!piece) {
        return;
    }
    const int id = piece->equip.id();
    // A tap toggles the piece and adjusts the total by its price: picking pieces worth 300 and 500
    // gives 800, and tapping the first again leaves 500. Selection and total have to change
    // together, since the total is not summed again here.
    if (m_saleSelection->objectForKey(id)) {
        m_totalPrice -= piece->getPrice();
        m_saleSelection->removeObjectForKey(id);
    } else {
        m_totalPrice += piece->getPrice();
        m_saleSelection->setObject(piece, id);
    }
    row->setSelected(m_saleSelection->objectForKey(id) != nullptr);
    frushTotalPrice();
}

void EquipStoreWindow::moveSalePanel(bool shown)
{
    if (m_sellDownNode) {
        // Stops a slide still under way, so that two quick toggles do not pull the panel in
        // different directions.
        m_sellDownNode->stopAllActions();
        // Both targets are measured from the stored base, not from the current position, so an
        // interrupted slide causes no drift.
        const float y = static_cast<float>(m_salePanelBase) + (shown ? kPanelRise : -kPanelTravel);
        m_sellDownNode->runAction(
            engine::MoveTo::create(kSlideSeconds, engine::Vec2(m_sellDownNode->getPositionX(), y)));
    }
    if (m_tableView) {
        // The view loses kPanelTravel in height while the area below rises by the same amount,
        // which makes room for the panel and keeps the list's top edge in place.
        m_tableView->setViewSize(shown ? engine::Size(m_listSize.width, m_listSize.height - kPanelTravel) : m_listSize);
    }
    if (m_scrollArea) {
        m_scrollArea->setPositionY(static_cast<float>(m_listBase) + (shown ? kPanelTravel : 0));
    }
}

void EquipStoreWindow::onSellMode(engine::Ref* /*sender*/)
{
    // Set first, because showEquipsByType reads it to choose the filter and the table reads it to
    // choose the row class.
    m_saleMode = true;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        if (engine::ControlButton* button = hud->getTopRightBtn()) {
            button->setHighlighted(true);
        }
    }
    // Resizes the view before the reload, so the rows are laid out for the smaller list.
    moveSalePanel(true);
    showEquipsByType(m_soldierFilter);
}

void EquipStoreWindow::onCancelClick()
{
    // Cleared before the list is rebuilt, so that worn pieces and the higher qualities come back.
    m_saleMode = false;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        if (engine::ControlButton* button = hud->getTopRightBtn()) {
            button->setHighlighted(false);
        }
    }
    // Drops the picks on leaving sale mode, so the next sale starts with no pieces, a total of 0
    // and the quality boxes off.
    resetSellQualityAndClearSellDic();
    moveSalePanel(false);
    showEquipsByType(m_soldierFilter);
}

void EquipStoreWindow::onSellBtnClick(engine::Ref* /*object*/)
{
    // The HUD button works as a toggle: a tap in sale mode cancels it, and a tap in browse mode
    // starts it.
    if (m_saleMode) {
        onCancelClick();
    } else {
        onSellMode(nullptr);
    }
}

void EquipStoreWindow::resetSellQualityAndClearSellDic()
{
    m_saleSelection->removeAllObjects();
    m_totalPrice = 0;
    frushTotalPrice();
    cleanSelectQuality();
}

void EquipStoreWindow::frushTotalPrice()
{
    if (m_totalPriceLabel) {
        m_totalPriceLabel->setString(RV_ITOA(m_totalPrice));
    }
}

void EquipStoreWindow::cleanSelectQuality()
{
    for (int tag = 0; tag < kQualities; ++tag) {
        if (engine::ControlButton* box = qualityBox(tag)) {
            // Enabled means off: a box counts as chosen while it is disabled.
            box->setEnabled(true);
        }
    }
}

std::vector<std::string> EquipStoreWindow::getSelectQualitys() const
{
    std::vector<std::string> on;
    for (int tag = 0; tag < kQualities; ++tag) {
        // Collects the disabled boxes, so with boxes 1 and 3 on, the result is {"1", "3"}.
        if (engine::ControlButton* box = qualityBox(tag); box && !box->isEnabled()) {
            on.emplace_back(RV_ITOA(tag));
        }
    }
    return on;
}

void EquipStoreWindow::setQualitySelect(const std::vector<std::string>& qualities)
{
    // The total is rebuilt from the list instead of adjusted, so pieces picked before are not
    // counted twice.
    m_totalPrice = 0;
    if (!m_shownList || m_shownList->count() == 0) {
        return;
    }
    for (size_t i = 0; i < m_shownList->count(); ++i) {
        auto* piece = m_shownList->objectAt<EquipStructure>(i);
        if (!piece) {
            continue;
        }
        const std::string quality = RV_ITOA(qualityOf(piece));
        if (std::find(qualities.begin(), qualities.end(), quality) != qualities.end()) {
            m_saleSelection->setObject(piece, piece->equip.id());
            m_totalPrice += piece->getPrice();
        } else {
            // The boxes overrule single picks: with only box 2 on, a quality 1 piece picked by
            // hand is dropped again.
            m_saleSelection->removeObjectForKey(piece->equip.id());
        }
    }
}

void EquipStoreWindow::onQualityTabClick(int tag)
{
    engine::ControlButton* box = qualityBox(tag);
    if (!box) {
        return;
    }
    // Flips the state before the qualities are collected, so the tapped box is already counted in
    // its new state.
    box->setEnabled(!box->isEnabled());
    setQualitySelect(getSelectQualitys());
    frushTotalPrice();
    // Reloads the rows so that their marks follow the new selection.
    showEquipsByType(m_soldierFilter);
}

bool EquipStoreWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (int tag = 0; tag < kQualities; ++tag) {
        // The hit test does not look at the enabled state, so a chosen, hence disabled, box can be
        // tapped again to turn it off.
        if (engine::ControlButton* box = qualityBox(tag); box && isNodeContainTouch(box, touch)) {
            onQualityTabClick(tag);
            return true;
        }
    }
    return false;
}

void EquipStoreWindow::onSellClick()
{
    if (m_saleSelection->count() == 0) {
        return;
    }
    // Removes a panel left by an earlier press before its pointer is overwritten.
    dropWaitingPanel();
    // The panel also records that a sale was requested; reflushEquipsByType tests it when the list
    // update arrives.
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_sellButton, kWaitingOpacity);
    DceEquipUp request;
    // For a sale this field carries the operation, and the pieces themselves travel in the list
    // below.
    request.set_equipid(EquipUpOp::Sell);
    for (const auto& entry : *m_saleSelection) {
        request.add_equiplist(static_cast<int32_t>(entry.intKey));
    }
    // The selection and total are kept after sending, since the list update needs them to check
    // the outcome and to name the sum.
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipUp>, request, true);
}

void EquipStoreWindow::dropWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        // Clearing the pointer makes a second call harmless and ends the pending state of the
        // sale.
        m_waitingPanel = nullptr;
    }
}

void EquipStoreWindow::reflushEquipsByType(engine::Ref* /*object*/)
{
    // Read before the panel is dropped, as dropping it clears the pointer this depends on.
    const bool selling = m_waitingPanel != nullptr;
    dropWaitingPanel();
    if (!m_saleMode) {
        return;
    }
    if (m_saleSelection->count() > 0) {
        // Sold only when the store asked and every picked piece has gone: a refused sale keeps its pieces.
        EquipController* equipment = EquipController::getInstance();
        bool allGone = true;
        for (const auto& entry : *m_saleSelection) {
            // One remaining piece is enough to hold back the tip: with 11 and 12 picked, and 12
            // still found, allGone is false.
            allGone = allGone && equipment->getEquipById(static_cast<int>(entry.intKey)) == nullptr;
        }
        if (selling && allGone) {
            RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey1("290010", RV_ITOA(m_totalPrice)),
                                 kTipSeconds, 0.0F, false, kTipForever);
        }
        // Cleared whatever the outcome, but only after the tip, which shows the total being reset
        // here.
        m_saleSelection->removeAllObjects();
        m_totalPrice = 0;
        frushTotalPrice();
    }
    showEquipsByType(m_soldierFilter);
}

void EquipStoreWindow::onEquipWear(engine::Ref* /*object*/)
{
    if (m_callback) {
        EquipController* equipment = EquipController::getInstance();
        const DseEquipWear& reply = equipment->wearInfo;
        // Stays 0 when no entry names a known piece, and the callback then receives 0.
        int soldier = 0;
        // The two lists go side by side; nothing past the shorter one is read.
        const int entries = std::min(reply.equiptype_size(), reply.equipid_size());
        for (int i = 0; i < entries; ++i) {
            // Entries without a positive type are skipped, and the last known piece decides: types
            // {0, 2} with ids {15, 27} give the soldier of 27.
            if (reply.equiptype(i) <= 0) {
                continue;
            }
            if (const EquipStructure* piece = equipment->getEquipById(reply.equipid(i))) {
                soldier = dict_read::integer(piece->equipRow.getObject(), "soldier");
            }
        }
        // Called once: the callback and its target are let go before the call.
        const auto callback = std::move(m_callback);
        // The local reference keeps the target alive until the call returns, even if the callback
        // releases its other owners.
        const engine::RefPtr<engine::Ref> target = std::move(m_callbackTarget);
        // A moved-from function object is not guaranteed to be empty, so it is cleared explicitly.
        // If the callback leads back here, it is then not called again.
        m_callback = nullptr;
        callback(engine::BoxedValue<int>::create(soldier));
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        // Runs with or without a callback, and after it, so the callback is called before the HUD
        // handles the return.
        hud->dealPopViewReturnClick(nullptr, engine::ControlEvent{});
    }
}
