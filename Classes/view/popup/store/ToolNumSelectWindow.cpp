/*
 * Lets the player pick a number between 1 and a ceiling, then either uses that many units of an
 * item or posts the choice for a mail gift. init() settles the ceiling first, because the slider
 * range and the texts are derived from it. After that m_count is the shared state: the slider
 * handler and the button handlers write it, and showCount() prints it. The use button and the ways
 * of dismissing the window end in close(), which acts once and raises m_closed so that later taps
 * are ignored.
 */
#include "view/popup/store/ToolNumSelectWindow.h"

#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/store/StoreRules.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {
constexpr int kSliderTag = 1;
constexpr float kCursorAnchor = 0.6F;
} // namespace

ToolNumSelectWindow::ToolNumSelectWindow() = default;
ToolNumSelectWindow::~ToolNumSelectWindow() = default;

// Ties layout names to fields and handlers. The handler strings differ from the method names, for
// example "onUseClick" reaches dealUseGoods, so renaming a method needs no change to the string.
void ToolNumSelectWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_barNode", m_barNode);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_numMaxText", m_numMaxText);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_detailBtn", m_detailBtn);
    bind.member("m_maxBtn", m_maxBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_itemNameText", m_itemNameText);
    bind.member("m_numNowText", m_numNowText);
    bind.member("m_useCountText", m_useCountText);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_itemNode", m_itemNode);
    bind.member("m_picNode", m_picNode);
    bind.handler("onUseClick", this, &ToolNumSelectWindow::dealUseGoods);
    bind.handler("onAddClick", this, &ToolNumSelectWindow::dealAdd);
    bind.handler("onSubClick", this, &ToolNumSelectWindow::dealSub);
    bind.handler("onMaxClick", this, &ToolNumSelectWindow::dealMaxClick);
    bind.handler("onClickCloseBtn", this, &ToolNumSelectWindow::dealClickClose);
    bind.handler("onCloseClick", this, &ToolNumSelectWindow::dealClose);
}

// Returns false only when the base window fails to start. The layout is loaded before anything
// below touches a bound field, and each bound field used here is tested for null, so a layout
// without that node just loses that part.
bool ToolNumSelectWindow::init(int itemId, int mode, bool split)
{
    m_itemId = itemId;
    m_mode = mode;
    m_splitCount = split;
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile("ItemCountSelectWindow", this, this);
    claimTouches(1, false);
    setContentSize(engine::Director::getInstance().getWinSize());
    ToolDataInfo* record = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    // With split set, the sign of the id picks the stock: a positive id counts permanent units,
    // any other id the time-limited ones. Without split the record's overall count is taken.
    if (m_splitCount) {
        m_maxCount = m_itemId > 0 ? record->getCountPermanent() : record->getCountWithLimitedTime();
    } else {
        m_maxCount = record->getCNT();
    }
    // Applied before the lower bound of one. Holding 40 gives a ceiling of 15 in mail gift mode
    // and 40 in any other; holding 0 gives 1 in both.
    if (m_mode == kMailGiftMode) {
        m_maxCount = std::min(m_maxCount, kMailGiftMost);
    }
    // Callers open the chooser only with something to choose; never fewer than one.
    m_maxCount = std::max(m_maxCount, 1);
    m_count = 1;
    RVUsualMeths::setButtonLabelStr(m_useBtn, langText(m_mode == kMailGiftMode ? "E100015" : "220132"));
    if (m_barNode) {
        engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite("jindutiao_middle_2.png");
        engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_2.png");
        engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong.png");
        // The slider needs all three sprites. If one is missing m_slider stays null, and the plus,
        // minus and maximum handlers still work because they test it before use.
        if (track && progress && thumb) {
            const engine::Size bar = m_barNode->getContentSize();
            progress->setAnchorPoint(engine::Vec2(0.5F, 1.0F));
            track->setInsetLeft(19);
            track->setInsetRight(17);
            track->setInsetTop(3);
            track->setInsetBottom(4);
            track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            track->setPreferredSize(bar);
            track->setPosition(bar.width / 2, thumb->getContentSize().height / 2);
            track->setVisible(false);
            if (SliderBar* slider = SliderBar::createSlider(track, progress, thumb)) {
                // Stored before the ValueChanged handler is attached, since moveSliderBar returns
                // without doing anything while m_slider is null.
                m_slider = slider;
                // The low end is the position of count 1, not 0, so the slider cannot stand for an
                // empty choice. The high end, 1.0, stands for m_maxCount.
                slider->setMinimumValue(store_rules::sliderFromCount(1, m_maxCount));
                slider->setMaximumValue(1.0F);
                slider->setCursorAnchor(kCursorAnchor);
                slider->setLimitMoveValue(0);
                // Stretches the progress image to the width of the bar node: an image 20 wide in a
                // bar 300 wide is scaled by 15. The test keeps a zero width out of the division.
                if (progress->getContentSize().width > 0) {
                    slider->setProgressScaleX(bar.width / progress->getContentSize().width);
                }
                slider->setTag(kSliderTag);
                slider->setPosition(bar.width / 2, bar.height / 2);
                m_barNode->addChild(slider);
                slider->addTargetWithActionForControlEvents(this, &ToolNumSelectWindow::moveSliderBar,
                                                            engine::ControlEvent::ValueChanged);
                slider->setValue(store_rules::sliderFromCount(1, m_maxCount));
            }
        }
    }
    // Has to be set before showCount(), which reads this label's width to place the chosen count
    // beside it.
    if (m_useCountText) {
        m_useCountText->setString(langText("220132"));
    }
    showCount();
    if (m_picNode) {
        RVUsualMeths::addItemIconToNode(m_itemId, m_picNode, engine::Size(kIconSize, kIconSize), m_numLabel,
                                        m_itemNameText, nullptr);
    }
    if (m_nameLabel) {
        m_nameLabel->setString(langText("240037"));
    }
    return true;
}

// Lays the texts out in a chain: the chosen count starts where the caption's width ends, and
// "/max" starts where the chosen count's width ends. Going from 9 to 10 widens the middle text, so
// the positions are worked out again on each call, after the new string is set.
void ToolNumSelectWindow::showCount()
{
    if (m_numMaxText) {
        m_numMaxText->setString(std::string("/") + RV_ITOA(m_maxCount));
    }
    if (m_numNowText) {
        m_numNowText->setString(RV_ITOA(m_count));
        if (m_useCountText) {
            m_numNowText->setPositionX(m_useCountText->getPositionX() + m_useCountText->getContentSize().width);
        }
        if (m_numMaxText) {
            m_numMaxText->setPositionX(m_numNowText->getPositionX() + m_numNowText->getContentSize().width);
        }
    }
}

// Turns the slider position into a count. It calls showCount() and not setCountString(), so the
// handler never writes the slider that has just reported a change.
void ToolNumSelectWindow::moveSliderBar(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_slider) {
        return;
    }
    const float value = std::clamp(m_slider->getValue(), m_slider->getMinimumValue(), m_slider->getMaximumValue());
    m_count = store_rules::countFromSlider(value, m_maxCount);
    showCount();
}

// The opposite direction to moveSliderBar: the count is already decided and the slider is moved to
// match. Callers set m_count first.
void ToolNumSelectWindow::setCountString()
{
    if (m_slider) {
        m_slider->setValue(store_rules::sliderFromCount(m_count, m_maxCount));
    }
    showCount();
}

void ToolNumSelectWindow::dealAdd(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The sum is done in 64 bits, so adding one to the largest int cannot overflow before
    // clampCount brings the result back under m_maxCount.
    m_count = store_rules::clampCount(static_cast<int64_t>(m_count) + 1, m_maxCount);
    setCountString();
}

void ToolNumSelectWindow::dealSub(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    m_count = store_rules::clampCount(static_cast<int64_t>(m_count) - 1, m_maxCount);
    setCountString();
}

void ToolNumSelectWindow::dealMaxClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_slider) {
        m_slider->setValue(1.0F);
    }
    // Assigned after the slider has moved, so the final count is exactly m_maxCount even if the
    // move ran moveSliderBar and computed a count of its own.
    m_count = m_maxCount;
    showCount();
}

void ToolNumSelectWindow::close()
{
    if (m_closed) {
        return;
    }
    // Raised before the removal, so a call that arrives again while the popup is being taken down
    // returns at the test above.
    m_closed = true;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Runs at most once per window: after close() a second tap stops at the first test and neither
// uses the items nor posts the choice again.
void ToolNumSelectWindow::dealUseGoods(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_closed) {
        return;
    }
    bool sent = false;
    if (m_count > 0) {
        if (m_mode == kMailGiftMode) {
            // The order inside the array is the contract with the observer: item id first, count
            // second. Nothing is used in this mode, so sent stays false and no wait notice
            // follows.
            auto* choice = engine::Array::create();
            choice->addObject(engine::Integer::create(m_itemId));
            choice->addObject(engine::Integer::create(m_count));
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg.mail.gift.choose",
                                                                                                 choice);
        } else {
            sent = ToolNewManager::getInstance()->useToolHandle(m_itemId, m_count, true, false);
        }
    }
    // Keeps a reference to the window across close(), which hands it to the popup manager for
    // removal while this method is still running.
    SafeObject<ToolNumSelectWindow> self = this;
    close();
    // The rows that wait for the reply cover themselves; a use refused here brings no reply to uncover them.
    if (sent) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("addWaitInterface");
    }
}

void ToolNumSelectWindow::dealClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    close();
}

void ToolNumSelectWindow::dealClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    close();
}

void ToolNumSelectWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that ends outside m_touchNode dismisses the window without using anything. If the
    // layout has no such node, touches never close it.
    if (m_touchNode && !isNodeContainTouch(m_touchNode, touch)) {
        close();
    }
}
