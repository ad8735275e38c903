/*
 * Shortens a running queue with speed-up items picked from a horizontal strip. The owned items
 * become signed entries, negative for time-limited stock and positive for permanent stock, and the
 * selected index into them drives the preview bar, the confirm button and the use of the item. A
 * one-second timer redraws both bars and closes the window when the queue has run out. Confirming
 * either closes at once or waits for the queue's new end time, which rebuilds the strip. Touches
 * and arrows share m_startOffset and m_scrolling.
 */
#include "view/popup/items/PropSpeedupWindow.h"

#include "view/popup/items/ItemUseShared.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/WaitingPanel.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kCommonSheet = 501;
constexpr float kIconSize = 95;
constexpr float kTickSeconds = 1.0F;
constexpr float kSnapSeconds = 0.2F;
// Longer than the 0.2 second slide, so that scrollEnd reads an offset that has come to rest.
constexpr float kArrowLockSeconds = 0.25F;
constexpr float kPulseSeconds = 0.5F;
constexpr int kPulseTag = 7301;
constexpr int kTouchPriority = 1;
constexpr float kArrowInset = 2;
constexpr const char* kQueueRemoved = "msg_queue_remove";
constexpr const char* kQueueTimeUpdate = "msg_queue_time_update";
const engine::Color3B kPulseDim(166, 166, 166);
const engine::Color3B kPulseLit(255, 255, 255);

/// The title of each prop type that has one.
const char* titleKey(int propType)
{
    switch (propType) {
    case 3:
        return "220221";
    case 4:
        return "220219";
    case 5:
        return "220222";
    case 6:
        return "220220";
    case 7:
        return "220217";
    case 8:
        return "102373";
    default:
        return nullptr;
    }
}

// The sign only tells which stock an entry stands for; its absolute value is the item id.
ToolDataInfo* itemOf(int entry)
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(std::abs(entry));
}

// The third parameter holds the seconds an item saves; an item with fewer parameters counts as
// saving none.
int savedSeconds(const ToolDataInfo& item)
{
    return item.paraValues.size() > 2 ? item.paraValues[2] : 0;
}

const stackInfo* queueOf(int key)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(key);
    return found == queues.end() ? nullptr : &found->second;
}

} // namespace

// --- a slot --------------------------------------------------------------------------------------------------------

PropSpeedupCell::PropSpeedupCell() = default;
PropSpeedupCell::~PropSpeedupCell() = default;

void PropSpeedupCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_lblName", m_lblName);
    bind.member("m_lblCount", m_lblCount);
    bind.member("m_nodeIcon", m_nodeIcon);
    bind.member("m_selected", m_selected);
}

bool PropSpeedupCell::init(int entry)
{
    if (!RvAnimNode::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    m_entry = entry;
    if (m_nodeIcon) {
        RVUsualMeths::addItemIconToNode(entry, m_nodeIcon, engine::Size(kIconSize, kIconSize), m_lblCount, m_lblName,
                                        nullptr);
    }
    showSelected(false);
    return true;
}

void PropSpeedupCell::showSelected(bool selected)
{
    if (m_selected) {
        m_selected->setVisible(selected);
    }
}

// --- the window ----------------------------------------------------------------------------------------------------

PropSpeedupWindow::PropSpeedupWindow() = default;
PropSpeedupWindow::~PropSpeedupWindow() = default;

PropSpeedupWindow* PropSpeedupWindow::show(int propType, int buildingKey, int queueKey)
{
    PropSpeedupWindow* window = create(propType, buildingKey, queueKey);
    if (window) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
    return window;
}

void PropSpeedupWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_nodeTime", m_nodeTime);
    bind.member("m_progressTime", m_progressTime);
    bind.member("m_progressTimeAdd", m_progressTimeAdd);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_nodeProp", m_nodeProp);
    bind.member("m_lblInfo", m_lblInfo);
    bind.member("m_lblTitle", m_lblTitle);
    bind.member("m_confirmLabel", m_confirmLabel);
    bind.member("m_lvTitle", m_lvTitle);
    bind.member("m_confirmBtn", m_confirmBtn);
    bind.member("m_arrowLeft", m_arrowLeft);
    bind.member("m_arrowRight", m_arrowRight);
    bind.handler("keypressedBtnLast", this, &PropSpeedupWindow::keypressedBtnLastHandler);
    bind.handler("keypressedBtnNext", this, &PropSpeedupWindow::keypressedBtnNextHandler);
    bind.handler("onCloseWindow", this, &PropSpeedupWindow::onCloseWindowHandler);
    bind.handler("onConfirm", this, &PropSpeedupWindow::onConfirmHandler);
}

bool PropSpeedupWindow::init(int propType, int buildingKey, int queueKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(0);
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
    });
    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    m_propType = propType;
    m_buildingKey = buildingKey;
    m_queueKey = queueKey;
    if (m_progressTimeAdd) {
        m_progressTimeAdd->setVisible(false);
    }
    m_strip = makeStrip();
    item_use::setText(m_lblInfo, langText("220223"));
    item_use::setText(m_confirmLabel, langText("240009"));
    if (m_confirmBtn) {
        m_confirmBtn->setEnabled(false);
    }
    if (const char* key = titleKey(m_propType)) {
        item_use::setText(m_lblTitle, langText(key));
    }
    item_use::setText(m_lvTitle, "");
    // The list comes first: the arrows compare its width with the view, and the bars read the
    // selection it makes. The direct call draws the bars at once, since the timer first fires
    // after a second.
    initWindowDataList();
    setArrowButtonStatus();
    updateProgressBar(0);
    schedule(&PropSpeedupWindow::updateProgressBar, kTickSeconds);
    for (engine::ControlButton* arrow : {m_arrowLeft.getObject(), m_arrowRight.getObject()}) {
        if (!arrow) {
            continue;
        }
        for (engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            if (engine::Scale9Sprite* background = arrow->getBackgroundSpriteForState(state)) {
                const engine::Size size = background->getOriginalSize();
                background->setCapInsets(engine::Rect(kArrowInset, kArrowInset, size.width - 2 * kArrowInset,
                                                      size.height - 2 * kArrowInset));
            }
        }
    }
    return true;
}

engine::ScrollView* PropSpeedupWindow::makeStrip()
{
    if (!m_nodeProp) {
        return nullptr;
    }
    auto* strip = engine::ScrollView::create(m_nodeProp->getContentSize(), nullptr);
    strip->setDirection(engine::ScrollView::Direction::Horizontal);
    // The window moves the strip itself.
    strip->setTouchEnabled(false);
    m_nodeProp->addChild(strip);
    return strip;
}

// Two entries of the same sign compare by their items' order value; with mixed signs the negative
// one is smaller, so limited stock comes before all permanent stock. With order 2 for item 5 and
// order 1 for item 7, the entries 5, -5, 7 become -5, 7, 5.
bool PropSpeedupWindow::sortByOrder(int a, int b)
{
    if ((a > 0 && b > 0) || (a < 0 && b < 0)) {
        return itemOf(a)->order < itemOf(b)->order;
    }
    return a < b;
}

// Slots are placed by their centre: index 0 sits half a slot width from the left, index 2 two and
// a half. The index must match the entry's place in m_entries, because onTouchEnded finds a slot
// by its position alone.
void PropSpeedupWindow::addSlot(int entry, int index)
{
    if (PropSpeedupCell* cell = PropSpeedupCell::create(entry)) {
        cell->setPosition((static_cast<float>(index) + 0.5F) * kSlotWidth, kSlotCentreY);
        if (m_strip) {
            m_strip->getContainer()->addChild(cell);
        }
    }
}

// Collects the items in stock that speed up this kind of queue or every queue. An item held in
// both stocks takes two slots: 3 limited and 2 permanent pieces of item 200 give the entries -200
// and 200.
void PropSpeedupWindow::initWindowDataList()
{
    m_entries.clear();
    std::vector<int> entries;
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (auto& [id, item] : tools->toolInfoMap) {
        if (item.type != ToolNewManager::kSpeedUpType ||
            (item.type2 != m_propType && item.type2 != ToolNewManager::kEveryQueue) || item.getCNT() <= 0) {
            continue;
        }
        if (item.getCountWithLimitedTime() != 0) {
            entries.push_back(-id);
        }
        if (item.getCountPermanent() > 0) {
            entries.push_back(id);
        }
    }
    // The sort runs before the slots are made, as a slot's index fixes its position. Entries that
    // compare equal keep the order in which they were collected.
    std::stable_sort(entries.begin(), entries.end(), &PropSpeedupWindow::sortByOrder);
    for (size_t k = 0; k < entries.size(); ++k) {
        addSlot(entries[k], static_cast<int>(k));
        m_entries.push_back(entries[k]);
    }
    if (m_strip) {
        m_strip->setContentSize(
            engine::Size(static_cast<float>(m_entries.size()) * kSlotWidth, m_strip->getViewSize().height));
        m_startOffset = m_strip->getContentOffset();
    }
    if (!m_entries.empty()) {
        selectByIndex(0);
    }
}

// The confirm button is switched off first and comes back only for an entry whose item has at
// least three parameters. An index out of range, such as the -1 from refreshWindow, removes every
// mark and leaves the button off.
void PropSpeedupWindow::selectByIndex(int index)
{
    m_selected = index;
    if (m_confirmBtn) {
        m_confirmBtn->setEnabled(false);
    }
    const auto showAll = [this](auto selectedOf) {
        if (!m_strip) {
            return;
        }
        for (engine::Node* child : m_strip->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<PropSpeedupCell*>(child)) {
                cell->showSelected(selectedOf(cell->getItemID()));
            }
        }
    };
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) {
        showAll([](int) { return false; });
        return;
    }
    const int entry = m_entries[static_cast<size_t>(index)];
    if (itemOf(entry)->paraValues.size() < 3) {
        return;
    }
    showAll([entry](int shown) { return shown == entry; });
    if (m_confirmBtn) {
        m_confirmBtn->setEnabled(true);
    }
}

// Runs once from init and then every second. A queue that is gone counts as ending at 0, which
// lies before the world time, so the window closes as it does for a queue that has run out.
void PropSpeedupWindow::updateProgressBar(float /*dt*/)
{
    const stackInfo* queue = queueOf(m_queueKey);
    const double end = queue ? queue->updateTime : 0;
    const double start = queue ? queue->startTime : 0;
    const double now = WorldData::shared()->getWorldTime();
    const double remaining = end - now;
    if (remaining < 0) {
        closeDialogHandler();
        return;
    }
    int saves = 0;
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_entries.size()) {
        saves = savedSeconds(*itemOf(m_entries[static_cast<size_t>(m_selected)]));
    }
    if (m_progressTimeAdd) {
        // The preview shows the progress as if the item had been used. With start 100, end 700,
        // now 400 and 200 seconds saved, the span is 400 and 100 are left, which gives 0.75, while
        // the real bar stands at 0.5.
        const double span = (end - saves) - start;
        if (saves <= 0) {
            m_progressTimeAdd->setVisible(false);
            m_progressTimeAdd->stopActionByTag(kPulseTag);
        } else {
            // A span that is not positive has nothing to divide by: the preview shows the queue done.
            const double left = std::max((end - saves) - now, 0.0);
            m_progressTimeAdd->setScaleX(span > 0 ? static_cast<float>(1 - left / span) : 1.0F);
            m_progressTimeAdd->setVisible(true);
            // The tag keeps it to one pulse; without the test each tick would start another on
            // top.
            if (!m_progressTimeAdd->getActionByTag(kPulseTag)) {
                auto* pulse = engine::RepeatForever::create(
                    engine::Sequence::create(engine::TintTo::create(kPulseSeconds, kPulseDim),
                                             engine::TintTo::create(kPulseSeconds, kPulseLit)));
                pulse->setTag(kPulseTag);
                m_progressTimeAdd->runAction(pulse);
            }
        }
    }
    const double total = end - start;
    if (m_progressTime) {
        m_progressTime->setScaleX(total > 0 ? static_cast<float>(1 - remaining / total) : 1.0F);
    }
    item_use::setText(m_progressTxt, RV_SECTOA(static_cast<int>(remaining)));
}

// A touch on the background is claimed, for a tap or a drag, unless an answer is awaited; the
// selection then stays as it is until refreshWindow has run. A touch outside closes the window,
// even while waiting.
bool PropSpeedupWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_sprBG && isNodeContainTouch(m_sprBG, touch)) {
        if (m_waitingPanel) {
            return false;
        }
        m_touchStart = touch->getLocation();
        if (m_nodeProp && m_strip && isNodeContainTouch(m_nodeProp, touch)) {
            m_startOffset = m_strip->getContentOffset();
        }
        return true;
    }
    m_touchStart = engine::Vec2();
    // Closing may drop the last reference to the window, so it is held until this method has
    // returned.
    const engine::RefPtr<PropSpeedupWindow> hold(this);
    closeDialogHandler();
    return false;
}

void PropSpeedupWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const float dx = touch->getLocation().x - m_touchStart.x;
    if (std::abs(dx) > kDragDistance && m_strip) {
        m_scrolling = true;
        m_strip->setContentOffset(engine::Vec2(m_startOffset.x + dx, 0), false);
    }
}

void PropSpeedupWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_scrolling && m_selected >= 0 && static_cast<size_t>(m_selected) < m_entries.size()) {
        m_touchStart = touch->getLocation();
        if (m_nodeProp && m_strip && isNodeContainTouch(m_nodeProp, touch)) {
            // Container coordinates already include the scroll, so the slot follows by division:
            // 2.3 slot widths give slot 2. Floor turns a touch left of the first slot into -1,
            // which the test refuses, where a plain cast would give 0.
            const engine::Vec2 inStrip = m_strip->getContainer()->convertToNodeSpace(m_touchStart);
            const auto slot = static_cast<int>(std::floor(inStrip.x / kSlotWidth));
            if (slot >= 0 && static_cast<size_t>(slot) < m_entries.size()) {
                selectByIndex(slot);
            }
        }
    } else if (m_scrolling) {
        autoBoundsScroll();
        m_scrolling = false;
    }
}

// Brings the strip back within its limits, between view - wide and 0. With a view of 500 and slots
// 800 wide in all, the offset may run from -300 to 0, so -350 slides to -300 and 40 to 0. Slots
// that do not fill the view go to 0.
void PropSpeedupWindow::autoBoundsScroll()
{
    if (!m_strip || !m_nodeProp) {
        return;
    }
    float x = m_strip->getContentOffset().x;
    if (x > 0) {
        x = 0;
    } else {
        const float wide = static_cast<float>(m_entries.size()) * kSlotWidth;
        const float view = m_nodeProp->getContentSize().width;
        if (wide < view) {
            x = 0;
            if (m_arrowLeft) {
                m_arrowLeft->setEnabled(false);
            }
            if (m_arrowRight) {
                m_arrowRight->setEnabled(false);
            }
        } else {
            x = std::max(x, view - wide);
        }
    }
    m_startOffset = engine::Vec2(x, m_strip->getContentOffset().y);
    m_strip->setContentOffsetInDuration(m_startOffset, kSnapSeconds);
    // The slide may still be under way here, but an offset beyond an end disables the same arrow
    // as the end itself.
    setArrowButtonStatus();
}

// Moves one slot back. At rest the offset is zero or negative, so its absolute value divided by
// the slot width gives the first slot in view: with slots 100 wide, -250 gives slot 2, and the
// strip slides to -100.
void PropSpeedupWindow::keypressedBtnLastHandler()
{
    if (m_scrolling || !m_strip) {
        return;
    }
    m_startOffset = m_strip->getContentOffset();
    const auto first = static_cast<int>(std::floor(std::abs(m_startOffset.x) / kSlotWidth));
    if (first == 0) {
        autoBoundsScroll();
        return;
    }
    // Blocks both arrows until scrollEnd; a second press would start from an offset in mid-slide.
    m_scrolling = true;
    m_strip->setContentOffsetInDuration(engine::Vec2(-static_cast<float>(std::max(first - 1, 0)) * kSlotWidth, 0),
                                        kSnapSeconds);
    scheduleOnce(&PropSpeedupWindow::scrollEnd, kArrowLockSeconds);
}

// Moves one slot on, and may pass the end for a moment: with 8 slots of 100 and a view of 650 the
// limit is -150, so from -100 the strip slides to -200 and scrollEnd brings it back to -150.
void PropSpeedupWindow::keypressedBtnNextHandler()
{
    if (m_scrolling || !m_strip || !m_nodeProp) {
        return;
    }
    m_startOffset = m_strip->getContentOffset();
    const auto first = static_cast<int>(std::floor(std::abs(m_startOffset.x) / kSlotWidth));
    const float wide = static_cast<float>(m_entries.size()) * kSlotWidth;
    const auto view = static_cast<float>(static_cast<int>(m_nodeProp->getContentSize().width));
    if (m_startOffset.x <= view - wide) {
        autoBoundsScroll();
        return;
    }
    const int last = static_cast<int>(m_entries.size()) - 1;
    if (first == last) {
        return;
    }
    const int target = std::min(first + 1, last);
    m_scrolling = true;
    m_strip->setContentOffsetInDuration(engine::Vec2(-static_cast<float>(target) * kSlotWidth, 0), kSnapSeconds);
    scheduleOnce(&PropSpeedupWindow::scrollEnd, kArrowLockSeconds);
}

void PropSpeedupWindow::scrollEnd(float /*dt*/)
{
    m_scrolling = false;
    autoBoundsScroll();
}

// Both arrows start enabled, then the one that leads nowhere is disabled, or both when all slots
// fit in the view.
void PropSpeedupWindow::setArrowButtonStatus()
{
    if (m_arrowLeft) {
        m_arrowLeft->setEnabled(true);
    }
    if (m_arrowRight) {
        m_arrowRight->setEnabled(true);
    }
    if (!m_strip || !m_nodeProp) {
        return;
    }
    const float x = m_strip->getContentOffset().x;
    const float wide = static_cast<float>(m_entries.size()) * kSlotWidth;
    const float view = m_nodeProp->getContentSize().width;
    if (wide <= view) {
        if (m_arrowLeft) {
            m_arrowLeft->setEnabled(false);
        }
        if (m_arrowRight) {
            m_arrowRight->setEnabled(false);
        }
    } else if (x >= 0) {
        if (m_arrowLeft) {
            m_arrowLeft->setEnabled(false);
        }
    } else if (x <= view - wide) {
        if (m_arrowRight) {
            m_arrowRight->setEnabled(false);
        }
    }
}

void PropSpeedupWindow::onConfirmHandler()
{
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_entries.size()) {
        return;
    }
    const int id = std::abs(m_entries[static_cast<size_t>(m_selected)]);
    ToolDataInfo* item = itemOf(id);
    const BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    const stackInfo* queue = queueOf(m_queueKey);
    const double remaining = (queue ? queue->updateTime : 0) - WorldData::shared()->getWorldTime();
    bool closes = false;
    if (item->paraValues.size() >= 3) {
        // An item that covers the rest ends the queue: with 250 seconds left and 300 saved, the
        // window closes after the request. With 900 left it stays and waits for the new end time.
        if (remaining <= savedSeconds(*item)) {
            closes = true;
        } else {
            if (m_sprBG) {
                m_waitingPanel =
                    MainManagerController::getInstance()->showWaitingPanel(m_sprBG, WaitingPanel::kDefaultOpacity);
            }
            // Registered before the request goes out, so an answer that comes at once is not
            // missed.
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this, [this](engine::Ref*) { refreshWindow(); }, kQueueTimeUpdate);
        }
    }
    const std::string idText = std::to_string(id);
    const std::string hint = RegionalController::shared()->getLangForKey1("240013", item->getName());
    // A building in a state other than 0 goes through its controller, which can refuse. Otherwise
    // the queue is used directly, and the item's count is lowered here.
    if (building && building->state != 0) {
        if (FunctionBuildingController::getInstance()->dealConsumCD(m_buildingKey, idText, 0)) {
            RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(idText), "", hint, 5, 0);
        } else {
            // Refused: nothing was sent, so no new end time will come.
            stopWaiting();
            return;
        }
    } else {
        QueueNewManager::getInstance()->startCCDQueList(m_queueKey, idText, false, 0, "", 1, true);
        item->setCNT(item->getCNT() - 1);
        RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(idText), "", hint, 5, 0);
    }
    if (closes) {
        closeDialogHandler();
    }
}

// Ends the wait in both its parts, the panel and the observer. If the panel stayed, onTouchBegan
// would go on refusing touches on the background.
void PropSpeedupWindow::stopWaiting()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kQueueTimeUpdate);
}

// Rebuilds the strip after the queue's end time has changed. It goes through m_entries and not the
// item map, so the order stays and no new item appears.
void PropSpeedupWindow::refreshWindow()
{
    if (m_selected >= 0 && m_strip && m_nodeProp) {
        const engine::Vec2 offset = m_strip->getContentOffset();
        SafeObject<engine::ScrollView> old = m_strip;
        m_strip = makeStrip();
        std::vector<int> kept;
        for (int entry : m_entries) {
            ToolDataInfo* item = itemOf(entry);
            // The sign picks the stock to test: -200 goes when the limited pieces are used up,
            // even if permanent ones remain under 200.
            const bool left = entry > 0 ? item->getCountPermanent() > 0 : item->getCountWithLimitedTime() > 0;
            if (left) {
                addSlot(entry, static_cast<int>(kept.size()));
                kept.push_back(entry);
            }
        }
        m_entries = kept;
        m_strip->setContentSize(
            engine::Size(static_cast<float>(m_entries.size()) * kSlotWidth, m_strip->getViewSize().height));
        m_strip->setContentOffset(offset, false);
        old->removeFromParent();
        // With a slot less, the old offset can lie past the new right end.
        autoBoundsScroll();
    }
    if (m_entries.empty()) {
        closeDialogHandler();
        return;
    }
    if (m_selected >= 0) {
        // When a used-up slot goes, its index falls to the next entry. If the last of three slots
        // was selected and goes, index 2 is past the end and slot 1 is taken.
        if (static_cast<size_t>(m_selected) < m_entries.size()) {
            selectByIndex(itemOf(m_entries[static_cast<size_t>(m_selected)])->getCNT() >= 1 ? m_selected : -1);
        } else {
            selectByIndex(static_cast<int>(m_entries.size()) - 1);
        }
    }
    stopWaiting();
}

void PropSpeedupWindow::onCloseWindowHandler()
{
    closeDialogHandler();
}

// Several paths lead here, among them the timer, a touch outside and the queue's removal, so
// m_closed lets only the first through. Pulse, observer and timer are stopped before the popup
// manager removes the window, which may destroy it.
void PropSpeedupWindow::closeDialogHandler()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (m_progressTimeAdd) {
        m_progressTimeAdd->stopActionByTag(kPulseTag);
    }
    stopWaiting();
    unschedule(&PropSpeedupWindow::updateProgressBar);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// The notice carries the key of the removed queue. Another queue's key, or an object that is no
// Integer, is ignored.
void PropSpeedupWindow::checkClose(engine::Ref* object)
{
    const auto* key = dynamic_cast<engine::Integer*>(object);
    if (key && key->getValue() == m_queueKey) {
        closeDialogHandler();
    }
}

void PropSpeedupWindow::onEnter()
{
    BasePopWindow::onEnter();
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    if (touches) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
    }
    engine::Node* parent = getParent();
    // The tag goes to this window only while no sibling holds either of the two tags.
    if (!parent || (!parent->getChildByTag(kOtherWindowTag) && !parent->getChildByTag(kWindowTag))) {
        setTag(kWindowTag);
    }
    observeUntilExit(kQueueRemoved, &PropSpeedupWindow::checkClose);
}

void PropSpeedupWindow::onExit()
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    // onConfirmHandler adds this observer by hand with a bare this, so it must not outlive the
    // window's stay on screen.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kQueueTimeUpdate);
    BasePopWindow::onExit();
}
