/*
 * Builds the backpack page's list, selection and detail panel from the item records that
 * ToolNewManager keeps. A rebuild turns matching ids into signed entries, a negative one standing
 * for the time-limited units of an item, then into row strings for the table cells. The selection
 * lives in ToolNewManager::bagSelectId, and choosing a default entry is announced by a notice that
 * the window itself observes to fill the panel. onEnter therefore registers the observers before
 * the first rebuild, and onExit removes them. A use effect that plays delays the rebuild until it
 * has ended.
 */
#include "view/popup/store/StoreBagWindow.h"

#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/store/StoreBagCell.h"
#include "view/popup/store/StoreBagTimeOutWindow.h"
#include "view/popup/store/StoreRules.h"
#include "view/popup/tips/TipsWindows.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "net/NetManager.h"

#include "DceBagItemLst.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

// View types handed to the HUD by setDetailInfoVisible: 6 while the detail panel shows, 5 while
// the list stands alone.
constexpr int kDetailShowType = 6;
constexpr int kListShowType = 5;
constexpr float kEffectHolderScale = 1.5F;
constexpr int kEffectIconSize = 120;
constexpr float kListPadding = 6;
constexpr const char* kShowDescription = "store.bag.show.des";
constexpr const char* kTimeOutItems = "TIME_OUT_ITEMS";
constexpr const char* kGuide = "guide_index_change";

/// Each tab's title key, the index being the category.
constexpr std::array<const char*, 5> kTabTitles{"200008", "240004", "240005", "240006", "240007"};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// The three middle tabs take exactly their own kind, and the last tab takes whatever lies outside
// 1 to 3. A record of kind 0 or 9 is thus still listed under kBagOther and not lost from the tabs.
bool kindMatches(int category, int kind)
{
    switch (category) {
    case kBagAll:
        return true;
    case kBagResource:
    case kBagBattle:
    case kBagBuff:
        return kind == category;
    default:
        return kind < kBagResource || kind > kBagBuff;
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

StoreBagWindow::StoreBagWindow() = default;

StoreBagWindow::~StoreBagWindow() = default;

// Ties the layout's names to members and click handlers, so a string here has to change together
// with the layout. The handler for the use button is defined with the item-use code in
// StoreBagWindowUse.cpp.
void StoreBagWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_desBaseNode", m_desBaseNode);
    bind.member("m_desNode", m_desNode);
    bind.member("m_itemNode", m_itemNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_newNode", m_newNode);
    bind.member("m_limiteNode", m_limiteNode);
    bind.member("m_detail", m_detail);
    bind.member("m_warBtn", m_warBtn);
    bind.member("m_buffBtn", m_buffBtn);
    bind.member("m_resBtn", m_resBtn);
    bind.member("m_othBtn", m_othBtn);
    bind.member("m_hotBtn", m_hotBtn);
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_desBG", m_desBG);
    bind.member("m_bgSide9Spr", m_bgSide9Spr);
    bind.handler("onClickWarBtn", this, &StoreBagWindow::dealClickBattle);
    bind.handler("onClickBuffBtn", this, &StoreBagWindow::dealClickBuff);
    bind.handler("onClickResBtn", this, &StoreBagWindow::dealClickResource);
    bind.handler("onClickOthBtn", this, &StoreBagWindow::dealClickOtherGoods);
    bind.handler("onClickHotBtn", this, &StoreBagWindow::dealClickHotGoods);
    bind.handler("onClickUseBtn", this, &StoreBagWindow::dealClickUseGoods);
    bind.handler("onTipClick", this, &StoreBagWindow::onTipClick);
}

bool StoreBagWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile("ShopPackWindow", this, this)) {
        setContentSize(root->getContentSize());
    }
    // The height the screen has beyond the design height. With 100 to spare the list and its
    // background become 100 taller, the background also moves down by 100, and the detail base
    // goes to -100. On a shorter screen the value is negative and the same steps shrink the list.
    const float extra = engine::Director::getInstance().getWinSize().height - BasePopWindow::kDesignHeight;
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + extra));
    }
    if (m_bgSide9Spr) {
        const engine::Size size = m_bgSide9Spr->getPreferredSize();
        m_bgSide9Spr->setPositionY(m_bgSide9Spr->getPositionY() - extra);
        m_bgSide9Spr->setPreferredSize(engine::Size(size.width, size.height + extra));
    }
    if (m_desBaseNode) {
        m_desBaseNode->setPositionY(-extra);
    }
    // Read after the stretching above, because setShowWindowHeight(false) returns the list to this
    // height whenever there are entries to show.
    m_listHeight = m_infoList ? m_infoList->getContentSize().height : 0;
    // While isInEmpiral() holds, the table takes no touches, so the list cannot be scrolled away
    // from the slot a guide step points at, and the request for expired items is left out.
    const bool guided = InstructController::share() && InstructController::share()->isInEmpiral();
    if (m_infoList) {
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(1);
        m_tableView->setDelegate(this);
        if (engine::Node* container = m_tableView->getContainer()) {
            container->setPositionY(container->getPositionY() - kContainerDrop);
        }
        m_tableView->setTouchEnabled(!guided);
        m_infoList->addChild(m_tableView);
    }
    m_category = kBagAll;
    m_waitingPanel = nullptr;
    for (int c = kBagAll; c <= kBagOther; ++c) {
        // at() throws when a category has no title, so a new tab needs an entry in kTabTitles as
        // well as a case in tabOf.
        RVUsualMeths::setButtonLabelStr(tabOf(c), langText(kTabTitles.at(static_cast<size_t>(c))));
    }
    RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    if (!guided) {
        checkItemOutOfTime();
    }
    return true;
}

// The one place that pairs a category with its button; init labels the tabs through it and
// generateStoreData enables them. The hot button stands for kBagAll. The null for an unknown
// category has to be tested by a caller that uses the button itself.
engine::ControlButton* StoreBagWindow::tabOf(int category) const
{
    switch (category) {
    case kBagAll:
        return m_hotBtn;
    case kBagResource:
        return m_resBtn;
    case kBagBattle:
        return m_warBtn;
    case kBagBuff:
        return m_buffBtn;
    case kBagOther:
        return m_othBtn;
    default:
        return nullptr;
    }
}

void StoreBagWindow::onEnter()
{
    Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The flag records that the delegate was really added, so that onExit takes it off only in
        // that case.
        touches->addTargetedDelegate(this, 1, false);
        m_touchRegistered = true;
    }
    RVNotificationObserverManager* notices = bus();
    // The casts pick the overload that takes the notice's object; without them the name is
    // ambiguous. Both notices share that handler, which tells them apart by the type of the
    // object.
    notices->addObserver(this, static_cast<void (StoreBagWindow::*)(engine::Ref*)>(&StoreBagWindow::refreashStoreData),
                         kShowDescription);
    notices->addObserver(this, static_cast<void (StoreBagWindow::*)(engine::Ref*)>(&StoreBagWindow::refreashStoreData),
                         ToolNewManager::kToolDataRefresh);
    notices->addObserver(this, &StoreBagWindow::removeWaitingPanel, ToolNewManager::kRemoveWaitingPanel);
    notices->addObserver(this, &StoreBagWindow::checkItemOutOfTimeBack, kTimeOutItems);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kDetailShowType);
    }
    // Comes after the observers are in place, since this first build may select a default entry
    // and post store.bag.show.des, to which this window has to answer in order to fill the detail
    // panel.
    refreshStoreView();
    scheduleUpdate();
}

// Undoes onEnter. The name list has to match the observers added there. The list of new goods is
// emptied on leaving, while bagSelectId is left as it is, so the next rebuild decides whether that
// selection still holds.
void StoreBagWindow::onExit()
{
    unscheduleUpdate();
    RVNotificationObserverManager* notices = bus();
    for (const char* name :
         {kShowDescription, ToolNewManager::kToolDataRefresh, ToolNewManager::kRemoveWaitingPanel, kTimeOutItems}) {
        notices->removeObserver(this, name);
    }
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    ToolNewManager::getInstance()->newGoodsList.clear();
    Node::onExit();
}

// Dropping the pointer after the removal makes a second call do nothing and turns
// hasWaitingPanel() false.
void StoreBagWindow::clearWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// Recomputes the entries and rows of the current tab without touching the table, so callers reload
// the table afterwards. It also ends a running wait: the panel laid over the use button goes away
// with every rebuild.
void StoreBagWindow::generateStoreData()
{
    m_rows.clear();
    clearWaitingPanel();
    for (int c = kBagAll; c <= kBagOther; ++c) {
        if (engine::ControlButton* tab = tabOf(c)) {
            // The open tab's own button is disabled, which marks it and keeps it from being
            // pressed again.
            tab->setEnabled(c != m_category);
        }
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    m_itemIdList = &tools->allToolIds;
    // Noted at the rebuild so that update() reacts only to backpack changes that come later.
    m_seenChanges = ToolDataInfo::changeCount();
    renewCurStoreByType(m_category);
    const bool selectedListed = std::find(m_shownIds.begin(), m_shownIds.end(), tools->bagSelectId) != m_shownIds.end();
    m_rows = store_rules::bagRows(m_shownIds);
    // A selection that has left the list, such as -200011 once its last limited unit is gone, is
    // reset to 0. dealSelectDefaultGoods acts only on 0, so this is what lets it choose a new
    // entry.
    if (!selectedListed) {
        tools->bagSelectId = 0;
    }
}

// Compares by the record's order, lowest first. It is given positive item ids, as
// renewCurStoreByType sorts before it turns the limited ids negative.
bool StoreBagWindow::sortBagWithUsingOder(int a, int b)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    return tools->getToolInfoByIdHandle(a)->order < tools->getToolInfoByIdHandle(b)->order;
}

// Collects the tab's entries with the limited ones in front. An item that has both kinds of unit
// is listed twice. For example, item 5 with order 2 and both kinds, and item 7 with order 1 and
// lasting units only, give -5, 7, 5.
void StoreBagWindow::renewCurStoreByType(int category)
{
    m_shownIds.clear();
    m_limitedIds.clear();
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (m_itemIdList) {
        for (const int id : *m_itemIdList) {
            ToolDataInfo* record = tools->getToolInfoByIdHandle(id);
            // A show value of 1 hides the item from the backpack whatever its count.
            // categoryHasEntry applies the same conditions, and the two have to stay in step.
            if (record->show == 1 || !kindMatches(category, record->kind)) {
                continue;
            }
            if (record->getCountPermanent() > 0) {
                m_shownIds.push_back(id);
            }
            if (record->getCountWithLimitedTime() > 0) {
                m_limitedIds.push_back(id);
            }
        }
    }
    std::stable_sort(m_shownIds.begin(), m_shownIds.end(), sortBagWithUsingOder);
    std::stable_sort(m_limitedIds.begin(), m_limitedIds.end(), sortBagWithUsingOder);
    // The sign is what later tells a limited entry from a lasting one with the same id, in the
    // selection, the detail panel and item use.
    for (int& id : m_limitedIds) {
        id = -id;
    }
    m_shownIds.insert(m_shownIds.begin(), m_limitedIds.begin(), m_limitedIds.end());
    m_limitedIds.clear();
}

// Full rebuild for entering, changing tab or an expired entry; the list starts again from its top.
// The height is set before the reload so that the table lays out its rows in the final view size,
// and the default selection comes last because it needs the new entries.
void StoreBagWindow::refreshStoreView()
{
    generateStoreData();
    setShowWindowHeight(m_shownIds.empty());
    if (m_tableView) {
        m_tableView->reloadData();
    }
    dealSelectDefaultGoods();
}

// Rebuild that keeps the scroll position. The lowest offset moves when the number of rows or the
// view height changes, so the old offset is shifted by the same amount. If that minimum goes from
// -210 to -350, an offset of -210 becomes -350 and the list still stands at its top.
void StoreBagWindow::refreashStoreData()
{
    if (!m_tableView) {
        generateStoreData();
        dealSelectDefaultGoods();
        return;
    }
    engine::Vec2 offset = m_tableView->getContentOffset();
    // Has to be read before the rebuild, since the new view height and the reload both alter it.
    const float before = m_tableView->minContainerOffset().y;
    generateStoreData();
    setShowWindowHeight(m_shownIds.empty());
    m_tableView->reloadData();
    offset.y += m_tableView->minContainerOffset().y - before;
    m_tableView->setContentOffset(offset, false);
    dealSelectDefaultGoods();
}

// Answers both the selection notice and the data notice by the type of the object. An Integer is
// the id of an item just used, an Array of more than one element announces a new selection, and
// anything else, null included, only rebuilds the list.
void StoreBagWindow::refreashStoreData(engine::Ref* object)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (const auto* used = dynamic_cast<const engine::Integer*>(object)) {
        // When the effect starts, the rebuild is left to endShowEffect; rebuilding now would
        // reload the cells beneath it. A value of 0 or less, or an item with no visible row,
        // rebuilds at once.
        if (used->getValue() > 0 && playUseEffect(used->getValue())) {
            return;
        }
        refreashStoreData();
        return;
    }
    if (auto* payload = dynamic_cast<engine::Array*>(object); payload && payload->count() > 1) {
        // The array only signals the change; the entry itself is read from bagSelectId, which the
        // sender has to set before posting.
        const int s = tools->bagSelectId;
        if (s == 0) {
            setDetailInfoVisible(false);
        } else if (s > 0) {
            showDetailWithInfo(tools->getToolInfoByIdHandle(s), false);
        } else if (s <= -2) {
            ToolDataInfo* record = tools->getToolInfoByIdHandle(-s);
            showDetailWithInfo(record, true);
            if (m_timeLabel) {
                // Filled in here so that the count-down is right at once and does not wait for the
                // next update().
                const int left =
                    record->getFirstTimeLimit() - static_cast<int>(WorldNewManager::getInstance()->getTime());
                m_timeLabel->setString(RVUsualMeths::timeLeftToCountDown(left, ":"));
            }
        }
        setShown(m_limiteNode, s < -1);
        // If this rebuild finds the selection gone, it selects the first entry and posts the
        // notice again. That second pass finds its selection listed, so the chain ends there.
        refreashStoreData();
        return;
    }
    refreashStoreData();
}

// Looks for the item in the row strings under both its signs, since the notice does not tell which
// kind of unit was used. The effect goes over the first matching row that has a cell. True means
// that endShowEffect has done or will do the rebuild, so the caller must not.
bool StoreBagWindow::playUseEffect(int itemId)
{
    if (!m_tableView || !m_infoList) {
        return false;
    }
    const std::string limited = std::to_string(-itemId);
    const std::string lasting = std::to_string(itemId);
    for (size_t row = 0; row < m_rows.size(); ++row) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(m_rows[row], ":", parts);
        const bool matches = std::find(parts.begin(), parts.end(), limited) != parts.end() ||
                             std::find(parts.begin(), parts.end(), lasting) != parts.end();
        if (!matches) {
            continue;
        }
        // The table has cells only for rows on screen, so a matching row may have none; the search
        // then goes on, as the item's other entry may be visible further down.
        auto* cell = dynamic_cast<StoreBagCell*>(m_tableView->cellAtIndex(static_cast<unsigned>(row)));
        if (!cell) {
            continue;
        }
        engine::Node* effect = engine::Node::create();
        engine::Node* holder = engine::Node::create();
        holder->setScale(kEffectHolderScale);
        for (const char* name : {"MallBagUse_1", "MallBagUse_2", "MallBagUse_3"}) {
            if (SelfParticle* particle = ParticleManager::createParticle(name, engine::Vec2(), 0, nullptr)) {
                holder->addChild(particle);
            }
        }
        effect->addChild(holder);
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(itemId)));
        if (icon) {
            RVUsualMeths::setSpriteMaxSize(icon, kEffectIconSize, false);
            // The icon carries the same tag as the effect node. They have different parents, so
            // the later steps find the effect under the list and then the icon under the effect.
            effect->addChild(icon, 0, kEffectTag);
        }
        engine::Vec2 point;
        // The cell gets the point by reference, and it is then converted from world space into the
        // list's own space to place the effect.
        cell->startShowUseEffect(point);
        m_infoList->addChild(effect, 0, kEffectTag);
        effect->setPosition(m_infoList->convertToNodeSpace(point));
        // Without an icon there is nothing to animate and no action would call the end, so it is
        // called directly.
        if (!icon) {
            endShowEffect();
            return true;
        }
        // With no unit left the icon swells for 0.5 seconds and then goes to startShowUseEffect,
        // which shrinks and fades it for another 0.5. With units left it swells and returns to
        // normal size. Both ways take one second in all.
        if (ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)->getCNT() <= 0) {
            icon->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.35F, 1.5F), engine::ScaleTo::create(0.15F, 1.2F),
                                         engine::CallFunc::create(this, &StoreBagWindow::startShowUseEffect)));
        } else {
            icon->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.5F, 1.5F), engine::ScaleTo::create(0.5F, 1.0F)));
            // Runs on the window, not on the icon, and its delay of 1.0 matches the two icon steps
            // of 0.5 each.
            runAction(engine::Sequence::create(engine::DelayTime::create(1.0F),
                                               engine::CallFunc::create(this, &StoreBagWindow::endShowEffect)));
        }
        return true;
    }
    return false;
}

// Second half of the effect for a used-up item. If the nodes are already gone it still calls
// endShowEffect, because the rebuild put off by playUseEffect has to happen.
void StoreBagWindow::startShowUseEffect()
{
    engine::Node* effect = m_infoList ? m_infoList->getChildByTag(kEffectTag) : nullptr;
    engine::Node* icon = effect ? effect->getChildByTag(kEffectTag) : nullptr;
    if (!icon) {
        endShowEffect();
        return;
    }
    // The shrinking takes 0.15 + 0.35 seconds, as long as the fade beside it, so the callback
    // after the fade comes when both are done.
    icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15F, 1.5F), engine::ScaleTo::create(0.35F, 0)));
    icon->runAction(engine::Sequence::create(engine::FadeOut::create(0.5F),
                                             engine::CallFunc::create(this, &StoreBagWindow::endShowEffect)));
}

// Removes the effect, brings the selection up to date and does the postponed rebuild. It copes
// with a missing effect node, since it is also called when no icon could be made.
void StoreBagWindow::endShowEffect()
{
    if (m_infoList) {
        if (engine::Node* effect = m_infoList->getChildByTag(kEffectTag)) {
            if (engine::Node* icon = effect->getChildByTag(kEffectTag)) {
                icon->stopAllActions();
            }
            effect->removeFromParentAndCleanup(true);
        }
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    // The selection is judged by its own kind of unit: a lasting entry is dropped when no lasting
    // unit remains, even if limited ones do. The rebuild below then selects the first entry.
    if ((s > 0 && record->getCountPermanent() < 1) || (s < 0 && record->getCountWithLimitedTime() < 1)) {
        tools->bagSelectId = 0;
    } else if (s != 0) {
        showDetailWithInfo(record, s < 0);
    }
    refreashStoreData();
}

// Selects the first entry when nothing is selected, and otherwise leaves the choice alone. In an
// empty tab it hides the detail panel, matching the taller list that setShowWindowHeight(true)
// gives.
void StoreBagWindow::dealSelectDefaultGoods()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (tools->bagSelectId != 0) {
        return;
    }
    if (m_shownIds.empty()) {
        tools->bagSelectId = 0;
        setDetailInfoVisible(false);
        return;
    }
    tools->bagSelectId = m_shownIds.front();
    auto* payload = engine::Array::create();
    payload->addObject(engine::String::createWithFormat("%d", m_shownIds.front()));
    // The second element makes the count exceed one, which is how refreashStoreData recognises a
    // selection notice; its value is not read there.
    payload->addObject(engine::Integer::create(0));
    bus()->postNotification(kShowDescription, payload);
    // Tells the guide that the first entry can now be pointed at; getUiGuideNode answers the same
    // key with the first slot.
    bus()->postNotification(kGuide, engine::String::create("GD_first"));
}

// An empty tab has no detail panel, so the list may fill the background less a margin of 6;
// otherwise it returns to the height kept by init. The table's view size has to follow the list
// node, or rows would be cut at the old height.
void StoreBagWindow::setShowWindowHeight(bool full)
{
    if (!m_infoList) {
        return;
    }
    const float height = full && m_bgSide9Spr ? m_bgSide9Spr->getPreferredSize().height - kListPadding : m_listHeight;
    m_infoList->setContentSize(engine::Size(m_infoList->getContentSize().width, height));
    if (m_tableView) {
        m_tableView->setViewSize(m_infoList->getContentSize());
    }
}

// Switches the panel's nodes and the HUD's view type together so that they agree. The casts give
// the nodes one common type, which the braced list needs.
void StoreBagWindow::setDetailInfoVisible(bool visible)
{
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_nameLabel.getObject()), static_cast<engine::Node*>(m_desLabel.getObject()),
          static_cast<engine::Node*>(m_useBtn.getObject()), m_itemNode.getObject(), m_desBaseNode.getObject()}) {
        setShown(node, visible);
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(visible ? kDetailShowType : kListShowType);
    }
}

// Fills the panel from the record, which must not be null. A limited entry passes the negative id
// on, so that the icon and number are made for that entry and not for the lasting one.
void StoreBagWindow::showDetailWithInfo(ToolDataInfo* record, bool limited)
{
    setDetailInfoVisible(true);
    if (m_nameLabel) {
        m_nameLabel->setString(record->getName());
    }
    if (m_desLabel) {
        m_desLabel->setString(langText(record->description));
        m_desLabel->setVerticalAlignment(engine::TextVAlignment::Top);
    }
    if (m_picNode) {
        // The old icon has to go first, or icons would pile up with each selection.
        m_picNode->removeAllChildrenWithCleanup(true);
        RVUsualMeths::addItemIconToNode(limited ? -record->id : record->id, m_picNode,
                                        engine::Size(kIconSize, kIconSize), m_numLabel, nullptr, nullptr);
    }
    if (m_useBtn) {
        m_useBtn->setEnabled(record->use != 0);
    }
}

// Runs each frame, but a lasting selection needs nothing. For a limited one it renews the
// count-down: with a limit of 1000 and a time of 999 one second is left, and at 1000 the result is
// 0 and the list is rebuilt. If the entry is then no longer listed, the selection moves on.
void StoreBagWindow::update(float /*dt*/)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int s = tools->bagSelectId;
    if (s > 0) {
        return;
    }
    if (s == 0) {
        // Nothing is selected, so the category shows no entry. The empty record's limit has always passed, but a
        // rebuild every frame would snap the empty list back to its top: the list is rebuilt only in the frame in
        // which the backpack has changed and the category has gained an entry.
        if (ToolDataInfo::changeCount() != m_seenChanges) {
            // Stored before the scan, so a change that brings nothing to this tab costs one scan
            // and not one in every frame.
            m_seenChanges = ToolDataInfo::changeCount();
            if (categoryHasEntry()) {
                refreshStoreView();
            }
        }
        return;
    }
    ToolDataInfo* record = tools->getToolInfoByIdHandle(s);
    const int left = record->getFirstTimeLimit() - static_cast<int>(WorldNewManager::getInstance()->getTime());
    if (left < 1) {
        refreshStoreView();
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(left));
    }
}

// Asks the same questions as renewCurStoreByType but stops at the first hit and alters nothing. If
// the conditions drifted apart, update() could rebuild for nothing or leave a filled tab looking
// empty.
bool StoreBagWindow::categoryHasEntry() const
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const int id : tools->allToolIds) {
        ToolDataInfo* record = tools->getToolInfoByIdHandle(id);
        if (record->show != 1 && kindMatches(m_category, record->kind) &&
            (record->getCountPermanent() > 0 || record->getCountWithLimitedTime() > 0)) {
            return true;
        }
    }
    return false;
}

// Pressing the open tab again keeps the selection and scroll position. On a real change the
// selection is cleared first, so that the rebuild picks the first entry of the new tab even if the
// old entry is listed there too.
void StoreBagWindow::selectCategory(int category)
{
    if (m_category == category) {
        return;
    }
    m_category = category;
    ToolNewManager* tools = ToolNewManager::getInstance();
    tools->bagSelectId = 0;
    tools->newGoodsList.clear();
    refreshStoreView();
}

void StoreBagWindow::dealClickHotGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kBagAll);
}

void StoreBagWindow::dealClickResource(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kBagResource);
}

void StoreBagWindow::dealClickBattle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kBagBattle);
}

void StoreBagWindow::dealClickBuff(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kBagBuff);
}

void StoreBagWindow::dealClickOtherGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    selectCategory(kBagOther);
}

void StoreBagWindow::onTipClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("240038"), engine::TextHAlignment::Center), false, true, nullptr);
}

void StoreBagWindow::removeWaitingPanel(engine::Ref* /*object*/)
{
    clearWaitingPanel();
}

// Asks the server for expired items. The TIME_OUT_ITEMS notice is what brings
// checkItemOutOfTimeBack into play and opens the window that lists them.
void StoreBagWindow::checkItemOutOfTime()
{
    DceBagItemLst request;
    request.set_type(BagItemOp::ExpiredItems);
    NetManager::getInstance()->SendMessage(kMessageId<DceBagItemLst>, request, true);
}

void StoreBagWindow::checkItemOutOfTimeBack(engine::Ref* object)
{
    PopupWindowManager::getInstance()->addPopupView(
        StoreBagTimeOutWindow::create(RVUsualMeths::dynamciCaseDict(object)), false, false, nullptr);
}

unsigned StoreBagWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rows.size());
}

// The first row is 10 higher than the others, 150 against 140. An index past the rows gets an
// empty size, in line with the null cell from tableCellAtIndex.
engine::Size StoreBagWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (idx >= m_rows.size()) {
        return {};
    }
    return idx == 0 ? kFirstRowSize : kRowSize;
}

engine::TableViewCell* StoreBagWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rows.size()) {
        return nullptr;
    }
    // Reuses a cell that has scrolled out and gives it the new row's data. The cast also yields
    // null for a missing table or an empty reuse queue, and then a new cell is made.
    if (auto* cell = dynamic_cast<StoreBagCell*>(table ? table->dequeueCell("") : nullptr)) {
        cell->setCellData(m_rows[idx]);
        return cell;
    }
    return StoreBagCell::create(m_rows[idx], m_infoList);
}

// Claims touches that begin outside the list and leaves those inside it to the table. With no list
// node it claims all of them.
bool StoreBagWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return !m_infoList || !isNodeContainTouch(m_infoList, touch);
}

// Finds the node a guide step should point at, or null when it is not available now. Besides the
// fixed keys it takes three parts joined by underscores: a key such as GD_flash_200011 looks for
// entry 200011 and flashes its slot, while find in the middle only returns the slot.
engine::Node* StoreBagWindow::getUiGuideNode(const std::string& key)
{
    if (key == "GD_first") {
        auto* cell = m_tableView ? dynamic_cast<StoreBagCell*>(m_tableView->cellAtIndex(0)) : nullptr;
        return cell ? cell->getSlotBackground(0) : nullptr;
    }
    if (key == "GD_use") {
        // A hidden or disabled use button is withheld, so a guide step is not led to a button that
        // cannot be pressed.
        return m_useBtn && m_useBtn->isEnabled() && m_useBtn->isVisible() ? m_useBtn.getObject() : nullptr;
    }
    if (key == "GD_out") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
    }
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(key, "_", parts);
    if (parts.size() < 3 || (parts[1] != "flash" && parts[1] != "find") || !m_tableView) {
        return nullptr;
    }
    // The entry keeps its sign, so a negative number finds the limited units. Text that is no
    // number becomes 0.
    const int entry = std::atoi(parts[2].c_str());
    for (size_t row = 0; row < m_rows.size(); ++row) {
        auto* cell = dynamic_cast<StoreBagCell*>(m_tableView->cellAtIndex(static_cast<unsigned>(row)));
        // Rows off screen have no cell and are passed over, so an entry that is listed but
        // scrolled away gives null.
        if (!cell) {
            continue;
        }
        const int slot = cell->slotOf(entry);
        if (slot < 0) {
            continue;
        }
        if (parts[1] == "flash") {
            cell->flashSomeSecForGuide(key, slot);
        }
        return cell->getSlotBackground(slot);
    }
    return nullptr;
}
