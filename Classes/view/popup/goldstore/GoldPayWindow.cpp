/*
 * Shows the gold store as a window with three tabs: gold packs with an optional month card, item
 * and sale offers, and VIP rebates. No member records which tab is shown: selecting a tab disables
 * its button, and shownTab reads that back, so a store notification rebuilds the tab the player is
 * looking at. A rebuild drops the old list, makes a new one in startTab and lets the tab's own
 * method fill it from the store offers. The VIP rows are also kept aside, so that folding and VIP
 * updates change them in place. A small script bridge at the end opens the buy-gold view of the
 * HUD.
 */
#include "view/popup/goldstore/GoldPayWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/VipControl.h"
#include "controller/event/MovementController.h"
#include "controller/main/PayNpUtils.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/goldstore/GoldPayHWCell.h"
#include "view/popup/goldstore/GoldPayItemWindow.h"
#include "view/popup/goldstore/GoldPayMonthCardCell.h"
#include "view/popup/goldstore/GoldStoreParts.h"
#include "view/popup/vip/VipRebateCell.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>

namespace {

constexpr const char* kVipSheet = "vip";
constexpr int kStoreSheets[] = {207, 514};
constexpr const char* kBackground = "tongyong_di01.png";
const engine::Vec2 kBackgroundOrigin{-390, -390};
constexpr float kBackgroundTileWidth = 640;
constexpr float kBackgroundTileHeight = 130;
const engine::Size kTabShown{151, 60};
const engine::Size kTabHidden{151, 50};
const engine::Color3B kTabShownTitle{254, 220, 165};
const engine::Color3B kTabTitle{93, 73, 54};
constexpr const char* kCloseOthers = "msg_change_pop_layer_close_other";
constexpr const char* kOpenOthers = "msg_change_pop_layer_open_ori";

// Loading and releasing share this one function, so both always cover the same sheets.
void loadSheets(bool load)
{
    RVReloadRes::do_resource_by_zpv_common_name(kVipSheet, load);
    for (int sheet : kStoreSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, load);
    }
}

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

} // namespace

GoldPayWindow::~GoldPayWindow() = default;

bool GoldPayWindow::init(int tab)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The sheets are loaded only once the base has succeeded, and their release is registered
    // straight after, so a failed base leaves nothing to undo.
    loadSheets(true);
    setCleanupFunction([] { loadSheets(false); });
    setShowUItype(kFrameType);
    setWindowTitleName(langText("103105"), "");
    RVUsualMeths::addWindowBg(this, kBackground, true, kBackgroundOrigin, kBackgroundTileWidth, kBackgroundTileHeight);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());

    // The extra window height is cut to whole units. With 130.6 the main node rises by 130, and
    // the three areas below grow by 130 so that they fill the gained space.
    const float extra = std::trunc(getWindowExtHeight());
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + extra);
    }
    for (engine::Node* node : {m_container.getObject(), m_rechargeNode.getObject(), m_monthCardNode.getObject()}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize(engine::Size(size.width, size.height + extra));
        }
    }
    // Read after the growth above, because the item and VIP tabs place their content by the final
    // height.
    m_containerHeight = m_container ? m_container->getContentSize().height : 0;
    if (m_japanNode) {
        m_japanNode->removeFromParent();
    }

    const std::pair<engine::ControlButton*, const char*> tabs[] = {
        {m_tab1, "103113"}, {m_tab2, "103105"}, {m_tab3, "103207"}};
    for (const auto& [button, key] : tabs) {
        if (!button) {
            continue;
        }
        RVUsualMeths::setButtonLabelStr(button, langText(key));
        // The disabled state carries the colour of the shown tab, since selectTab disables exactly
        // that button.
        button->setTitleColorForState(kTabShownTitle, engine::ControlState::Disabled);
        button->setTitleColorForState(kTabTitle, engine::ControlState::Normal);
        button->setTitleColorForState(kTabTitle, engine::ControlState::Highlighted);
    }
    claimTouches(kTouchPriority, false);
    // A value that is neither the offers nor the items tab opens the VIP tab. This comes last
    // because it builds the list at once, which needs the stored height and the bound nodes.
    selectTab(tab == kOffersTab ? kOffersTab : tab == kItemsTab ? kItemsTab : kVipTab);
    return true;
}

void GoldPayWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_container", m_container);
    bind.member("m_rechargeNode", m_rechargeNode);
    bind.member("m_monthCardNode", m_monthCardNode);
    bind.member("m_tab1", m_tab1);
    bind.member("m_tab2", m_tab2);
    bind.member("m_tab3", m_tab3);
    bind.member("m_emptyBtn", m_emptyBtn);
    bind.member("m_japanNode", m_japanNode);
    bind.member("m_japan01Btn", m_japan01Btn);
    bind.member("m_japan02Btn", m_japan02Btn);
    bind.handler("onTab1Click", this, &GoldPayWindow::onClickTab1);
    bind.handler("onTab2Click", this, &GoldPayWindow::onClickTab2);
    bind.handler("onTab3Click", this, &GoldPayWindow::onClickTab3);
    bind.handler("onCloseClick", this, &GoldPayWindow::onClickClose);
    bind.handler("onEmptyClick", this, &GoldPayWindow::onClickEmpty);
    bind.handler("onJapan1BtnClick", this, &GoldPayWindow::onJapan1BtnClick);
    bind.handler("onJapan2BtnClick", this, &GoldPayWindow::onJapan2BtnClick);
}

void GoldPayWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    // Both store notifications lead to the same full rebuild, while the VIP one only updates a
    // row.
    observeUntilExit(goldstore::kShowCommand, &GoldPayWindow::updateShowData);
    observeUntilExit(goldstore::kStoreRefresh, &GoldPayWindow::updateShowData);
    observeUntilExit("vipDataUpdate", &GoldPayWindow::onVipData);
    // onExit posts the counterpart, so every entry that closes the other layers is matched by one
    // message that reopens them.
    post(kCloseOthers);
}

void GoldPayWindow::onExit()
{
    BasePopWindow::onExit();
    post(kOpenOthers);
}

void GoldPayWindow::onClickTab1()
{
    selectTab(kOffersTab);
}

void GoldPayWindow::onClickTab2()
{
    selectTab(kItemsTab);
}

void GoldPayWindow::onClickTab3()
{
    selectTab(kVipTab);
}

// The buttons have to be switched before the rebuild, because updateShowData asks them which tab
// to fill. Disabling the chosen one also keeps it from being pressed again.
void GoldPayWindow::selectTab(Tab tab)
{
    const std::pair<engine::ControlButton*, Tab> buttons[] = {
        {m_tab1, kOffersTab}, {m_tab2, kItemsTab}, {m_tab3, kVipTab}};
    for (const auto& [button, which] : buttons) {
        if (button) {
            button->setEnabled(which != tab);
            button->setPreferredSize(which == tab ? kTabShown : kTabHidden);
        }
    }
    updateShowData();
}

// The disabled button marks the shown tab. If neither the second nor the third is disabled, or
// they are absent from the layout, the offers tab is the answer.
GoldPayWindow::Tab GoldPayWindow::shownTab() const
{
    if (m_tab2 && !m_tab2->isEnabled()) {
        return kItemsTab;
    }
    if (m_tab3 && !m_tab3->isEnabled()) {
        return kVipTab;
    }
    return kOffersTab;
}

// Serves as notification callback and as a direct call; the object passed along is ignored.
void GoldPayWindow::updateShowData(engine::Ref*)
{
    switch (shownTab()) {
    case kItemsTab:
        initTableListS();
        break;
    case kVipTab:
        initTableListV();
        break;
    case kOffersTab:
        initTableListF();
        break;
    }
}

// Gives each tab a fresh, empty list and returns it already in the window. The container is
// emptied too, because the month card row is placed there and not in the list. Nothing of the
// former list survives, its scroll position included, so the caller must set both content size and
// offset.
engine::ScrollView* GoldPayWindow::startTab(const engine::Size& size)
{
    if (m_container) {
        m_container->removeAllChildren();
    }
    if (m_scrollView) {
        m_scrollView->removeFromParentAndCleanup(true);
        m_scrollView = nullptr;
    }
    m_scrollView = engine::ScrollView::create(size);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setTouchMode(engine::Layer::TouchMode::OneByOne);
    m_scrollView->setDelegate(this);
    if (m_rechargeNode) {
        m_rechargeNode->addChild(m_scrollView);
    }
    return m_scrollView;
}

void GoldPayWindow::initTableListF()
{
    const std::string card = MovementController::getInstance()->getMovementMonthCardId();
    const engine::Size containerSize = m_container ? m_container->getContentSize() : engine::Size();
    // A month card id gives the list the size of m_monthCardNode. This depends on the id alone, so
    // the size stays that way even when no offer is found for it.
    const engine::Size visible = !card.empty() && m_monthCardNode ? m_monthCardNode->getContentSize() : containerSize;
    engine::ScrollView* view = startTab(visible);
    if (!card.empty() && m_container) {
        if (std::shared_ptr<GoldSwapItem> offer = goldstore::offerById(card)) {
            auto* row = GoldPayMonthCardCell::create(std::move(offer));
            // Anchored at its top centre, the card hangs from the upper edge of the container
            // whatever its own height.
            row->setAnchorPoint(engine::Vec2(0.5F, 1));
            row->setPosition(containerSize.width / 2, containerSize.height);
            m_container->addChild(row);
        }
    }

    MovementController* events = MovementController::getInstance();
    const int now = WorldData::shared()->getWorldTime();
    int height = 0;
    for (const auto& [id, offer] : WorldData::shared()->storeOffers) {
        // An offer whose end equals the present time already counts as over.
        if (!offer || offer->type != goldstore::kGoldPack || offer->end <= now || offer->canBuyCode != 0) {
            continue;
        }
        // The value "0" stands for no condition; with any other value the offer is listed only if
        // canExchangeMoney agrees.
        if (offer->beforePayId != "0" && !events->canExchangeMoney(offer->id)) {
            continue;
        }
        auto* row = GoldPayHWCell::create(offer);
        row->setPositionY(static_cast<float>(height));
        // Rows grow upwards, so the first offer taken ends up lowest. The sum is cut to a whole
        // number at each step: two rows of 120.5 give 120 and then 240.
        height = static_cast<int>(static_cast<float>(height) + row->getContentSize().height);
        view->addChild(row);
    }
    view->setContentSize(engine::Size(view->getContentSize().width, static_cast<float>(height)));
    // Starts at the top of the list: 900 of rows in 600 of visible height give an offset of -300.
    view->setContentOffset(engine::Vec2(view->getContentOffset().x, visible.height - static_cast<float>(height)));
}

void GoldPayWindow::initTableListS()
{
    engine::ScrollView* view = startTab(m_rechargeNode ? m_rechargeNode->getContentSize() : engine::Size());
    // The total height is known only after the loop, so the rows hang below this holder at
    // negative positions and the holder is lifted at the end.
    auto* holder = engine::Node::create();
    holder->setPosition(0, m_containerHeight);
    view->addChild(holder);

    const int level = FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kMainCityType);
    float total = 0;
    for (const auto& [id, offer] : WorldData::shared()->storeOffers) {
        // The building level must lie between showFrom and showTo, both included.
        if (!offer || (offer->type != goldstore::kItemOffer && offer->type != goldstore::kSaleOffer) ||
            !offer->showFlag || level < offer->showFrom || level > offer->showTo || offer->canBuyCode != 0) {
            continue;
        }
        auto* row = GoldPayItemWindow::create(offer);
        total += row->getContentSize().height;
        // The total is advanced before the row is placed, so the first offer is on top: rows of
        // 200 and 150 go to -200 and -350.
        row->setPosition(kItemRowX, -total);
        holder->addChild(row);
    }
    // Replaces the position given at the start. In the example of 200 and 150 the holder rises to
    // 350, and the rows come to lie at 150 and 0 inside the content.
    holder->setPositionY(total);
    view->setContentSize(engine::Size(view->getContentSize().width, total));
    view->setContentOffset(engine::Vec2(0, m_containerHeight - total));
}

void GoldPayWindow::initTableListV()
{
    engine::ScrollView* view = startTab(m_container ? m_container->getContentSize() : engine::Size());
    view->setBounceable(true);
    // The handlers find rows by their position in this vector, so those of an earlier build must
    // go first.
    m_vipRows.clear();
    engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("vip");
    const int level = VipControl::getInstance()->getVipLevel();
    const int buyTime = VipControl::getInstance()->vipData.buytime();
    const bool buyableNow = buyTime <= WorldData::shared()->getWorldTime();
    float y = kVipFirstRowY;
    int index = 0;
    std::vector<engine::Dictionary*> tableRows;
    // Entries that are not dictionaries are dropped. Without the "vip" group the vector stays
    // empty and the loop below ends before its first row.
    if (rows) {
        for (const engine::Dictionary::Entry& entry : *rows) {
            if (auto* dict = dynamic_cast<engine::Dictionary*>(entry.value.get())) {
                tableRows.push_back(dict);
            }
        }
    }
    for (const auto& [id, offer] : WorldData::shared()->storeOffers) {
        // The rebate offers are paired with the table rows by order: the third rebate offer gets
        // the third row. Offers beyond the end of the table are not shown.
        if (static_cast<std::size_t>(index) >= tableRows.size()) {
            break;
        }
        if (!offer || offer->type != goldstore::kVipRebate) {
            continue;
        }
        // Index 0 belongs to level 1, so a player of level 3 owns the row at index 2. Below level
        // 1 nobody's row matches, and the first one is unfolded instead.
        const bool mine = index + 1 == level;
        const bool unfolded = level < 1 ? index == 0 : mine;
        VipRebateCell* row = VipRebateCell::create(this);
        if (row) {
            row->setIdx(static_cast<unsigned>(index));
            row->setGoodsId(offer->productId);
            row->setBuyCallFunc(&GoldPayWindow::onVipBuy);
            row->setSelectCallFunc(&GoldPayWindow::onVipItemSelect);
            row->setData(tableRows.at(static_cast<std::size_t>(index)), offer->id,
                         PayNpUtils::getDollarTextMulti(*offer, false), index + 1);
            row->setUnfold(unfolded);
            // Only the player's own row can be marked as buyable and carry the buy time; the
            // others get false and 0.
            row->setStatus(mine && buyableNow, mine ? buyTime : 0);
            row->setPositionY(y);
            // The height is asked for after the row has been folded or unfolded, not before.
            y += row->getHeight() + kVipRowGap;
            view->addChild(row);
            m_vipRows.emplace_back(row);
        }
        ++index;
    }
    view->setContentSize(engine::Size(view->getContentSize().width, y));
    // Begins with the top of the content at the top of the list, then shifts it by one
    // kVipLevelStep for each VIP level.
    view->setContentOffset(
        engine::Vec2(view->getContentOffset().x, m_containerHeight - y + static_cast<float>(level) * kVipLevelStep));
}

void GoldPayWindow::onVipBuy(engine::Ref* object)
{
    // The handler expects a product id as a string object; anything else, null included, fails the
    // cast and is ignored. The offer is looked up at the moment of the purchase, not remembered
    // from when the row was built.
    const auto* productId = dynamic_cast<engine::String*>(object);
    if (!productId) {
        return;
    }
    if (GoldSwapItem* offer = WorldData::shared()->getGoldSwapItem(productId->getString())) {
        goldstore::purchase(*offer);
    }
}

void GoldPayWindow::onVipItemSelect(engine::Ref* object)
{
    const auto* chosen = dynamic_cast<engine::Integer*>(object);
    // The index comes from outside, so null, other types, negative values and values past the last
    // row are turned away before it is used.
    if (!chosen || chosen->getValue() < 0 || static_cast<std::size_t>(chosen->getValue()) >= m_vipRows.size()) {
        return;
    }
    const auto at = static_cast<std::size_t>(chosen->getValue());
    auto* row = dynamic_cast<VipRebateCell*>(m_vipRows.at(at).getObject());
    if (!row) {
        return;
    }
    row->setUnfold(!row->isUnfold());
    // Only the chosen row changes its fold. With five rows and index 1 chosen, rows 2 to 4 move by
    // the growth, up when it unfolds and back when it folds, and the content height changes by the
    // same amount to keep them all in reach.
    const float moved = row->isUnfold() ? kVipUnfoldGrowth : -kVipUnfoldGrowth;
    for (std::size_t later = at + 1; later < m_vipRows.size(); ++later) {
        if (engine::Node* next = m_vipRows.at(later)) {
            next->setPositionY(next->getPositionY() + moved);
        }
    }
    if (m_scrollView) {
        const engine::Size size = m_scrollView->getContentSize();
        m_scrollView->setContentSize(engine::Size(size.width, size.height + moved));
    }
}

void GoldPayWindow::onVipData(engine::Ref*)
{
    const int level = VipControl::getInstance()->getVipLevel();
    // Level 1 is at position 0. Level 0, a level beyond the rows, and a VIP tab that has not been
    // built yet all end here without effect.
    if (level >= 1 && static_cast<std::size_t>(level) <= m_vipRows.size()) {
        const int buyTime = VipControl::getInstance()->vipData.buytime();
        if (auto* row = dynamic_cast<VipRebateCell*>(m_vipRows.at(static_cast<std::size_t>(level - 1)).getObject())) {
            row->setStatus(buyTime <= 0, buyTime);
        }
    }
}

void GoldPayWindow::onClickClose()
{
    dealRemoveSelf();
}

// --- the script bridge ---------------------------------------------------------------------------------------------

LuaInterface* LuaInterface::getInstance()
{
    // The static local is initialised once, on the first call, and later calls return the same
    // object.
    static LuaInterface* instance = new LuaInterface();
    return instance;
}

void LuaInterface::luaGoldBuyWindow()
{
    // A script may call this while there is no HUD, and then nothing happens.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showBuyGoldView();
    }
}

GoldPayWindow::GoldPayWindow() = default;
