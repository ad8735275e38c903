/*
 * Lets the player pick how many wounded soldiers of one kind to dismiss, asks for confirmation and
 * sends the request. The buttons and the number field lead through moveSliderTo to the slider,
 * whose change event ends in refreshNumber, so the field, the maximum label and the dismiss button
 * are brought up to date in one place. m_count holds the chosen number and m_maximum the wounded
 * at the last refresh. m_pendingCount is -1 except while the window itself moves the slider, which
 * is how sliderCallBack tells such a move from a drag. Nothing is sent until goToDismissAction
 * runs from the confirmation panel.
 */
#include "view/popup/fight/FireSoldierWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/CountControls.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTouchPriority = 1;
const engine::Vec2 kTrackPlace(127, 25);
constexpr float kTrackWidth = 254;
constexpr float kTrackHeight = 27;
constexpr float kProgressWidth = 250;
constexpr float kProgressPad = 2;
constexpr float kMoveLimit = 25;
constexpr float kProgressNudge = 4;
constexpr float kEditFontSize = 30;
/// The nine-slices of the track, of the number field's frame and of the plus and minus buttons.
constexpr float kTrackInset = 8;
constexpr float kFieldInset = 1;
constexpr float kButtonInset = 2;

/// The digits of a text as a number; no digits give 0.
long long digitsOf(const std::string& text)
{
    std::string digits;
    // Characters other than digits are dropped rather than ending the number, so "1a2b" gives 12
    // and "-5" gives 5.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    // Cutting at 18 digits keeps the value inside a long long, which holds every 18-digit number;
    // atoll has no defined result beyond its range.
    return digits.empty() ? 0 : std::atoll(digits.substr(0, 18).c_str());
}

} // namespace

FireSoldierWindow::FireSoldierWindow() = default;
FireSoldierWindow::~FireSoldierWindow() = default;

bool FireSoldierWindow::init(const cureInfo* record)
{
    // The tests run left to right, so a null record fails before the layout is loaded and before
    // the record is read below.
    if (!BasePopWindow::init() || !record || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    // woundedNow looks the kind up by m_soldierId, so the id has to be set before the maximum is
    // read.
    m_soldierId = record->id;
    m_maximum = woundedNow();
    m_count = 0;
    setContentSize(engine::Director::getInstance().getWinSize());

    // A kind missing from the table still gets a window; its name then falls back to the same text
    // as the title.
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto kind = kinds.find(m_soldierId);
    const std::string name = kind == kinds.end() ? langText("220409") : kind->second.getsName();
    if (m_fireLabel) {
        m_fireLabel->setString(RegionalController::shared()->getLangForKey1("220228", name));
    }
    if (m_confirmLabel) {
        m_confirmLabel->setString(langText("220131"));
    }
    if (m_titleLabel) {
        m_titleLabel->setString(langText("220409"));
    }

    m_slider = count_controls::makeSlider({
        .track = "jindutiao_di.png",
        .progress = "jindutiao_tianchong.png",
        .thumb = "jindutiao_anniu.png",
        .trackSize = {kTrackWidth, kTrackHeight},
        .trackPlace = kTrackPlace,
        .trackInsets = count_controls::Insets{kTrackInset, kTrackInset, kTrackInset, kTrackInset},
        .progressWidth = kProgressWidth,
        .progressPad = kProgressPad,
        .moveLimit = kMoveLimit,
        .progressNudge = {kProgressNudge, 0},
        .touchPriority = kTouchPriority,
    });
    if (m_slider) {
        m_slider->addTargetWithActionForControlEvents(this, &FireSoldierWindow::sliderCallBack,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderContainer) {
            m_sliderContainer->addChild(m_slider);
        }
    }

    if (m_editBoxNode) {
        const engine::Size size = m_editBoxNode->getContentSize();
        // The field fills its node and sits at half the node's size: in a node of 100 by 40 it is
        // placed at 50, 20.
        m_editBox = count_controls::makeNumberField(
            {.background = "frame_3.png",
             .size = size,
             .insets = count_controls::Insets{kFieldInset, kFieldInset, kFieldInset, kFieldInset},
             .place = {size.width / 2, size.height / 2},
             .touchPriority = kTouchPriority,
             .maxLength = kMaxDigits,
             .fontSize = kEditFontSize,
             .text = "0"},
            this);
        if (m_editBox) {
            m_editBoxNode->addChild(m_editBox);
        }
    }
    for (engine::ControlButton* button : {m_subBtn.getObject(), m_addBtn.getObject()}) {
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            // A missing button, or a button without a background for this state, gives null here
            // and is passed over.
            if (engine::Scale9Sprite* ground = button ? button->getBackgroundSpriteForState(state) : nullptr) {
                ground->setInsetLeft(kButtonInset);
                ground->setInsetRight(kButtonInset);
                ground->setInsetTop(kButtonInset);
                ground->setInsetBottom(kButtonInset);
            }
        }
    }
    claimTouches(kTouchPriority);
    // Runs last because it writes to the field, the labels and the slider made above. With m_count
    // at 0 it leaves the dismiss button disabled until soldiers are chosen.
    refreshNumber();
    return true;
}

void FireSoldierWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_editBoxNode", m_editBoxNode);
    bind.member("m_sliderContainer", m_sliderContainer);
    bind.member("m_subNode", m_subNode);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_fireBtn", m_fireBtn);
    bind.member("m_numMaxText", m_numMaxText);
    bind.member("m_fireLabel", m_fireLabel);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_confirmLabel", m_confirmLabel);
    bind.handler("onAddClick", this, &FireSoldierWindow::addClick);
    bind.handler("onSubClick", this, &FireSoldierWindow::subClick);
    bind.handler("onFireBtnClick", this, &FireSoldierWindow::fireClick);
    bind.handler("onCloseWindow", this, &FireSoldierWindow::closeWindow);
}

void FireSoldierWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The wounded count can change while the window is open; this notification then re-reads it
    // and pulls the choice down if needed.
    observeUntilExit("ARMY_NUM_CHANGE", &FireSoldierWindow::refreshNumber);
}

int32_t FireSoldierWindow::woundedNow() const
{
    const auto& wounded = WorldData::shared()->woundedSoldiers;
    const auto found = wounded.find(m_soldierId);
    // The floor of 0 also protects refreshNumber and moveSliderTo: std::clamp with 0 as its lower
    // bound is undefined when the upper bound is negative.
    return found == wounded.end() ? 0 : std::max(found->second.dead, 0);
}

// Re-reads the maximum first, then fits the choice into it: with 80 chosen and the wounded down
// from 100 to 50, the choice becomes 50. It does not move the slider, because the slider's own
// callback ends here and a move would start the round again.
void FireSoldierWindow::refreshNumber()
{
    m_maximum = woundedNow();
    m_count = std::clamp(m_count, 0, m_maximum);
    if (m_editBox) {
        m_editBox->setText(RV_CMD_ITOA(int64_t{m_count}));
    }
    if (m_fireBtn) {
        m_fireBtn->setEnabled(m_count > 0);
    }
    if (m_numMaxText) {
        m_numMaxText->setString("/" + RV_CMD_ITOA(int64_t{m_maximum}));
    }
    if (m_slider) {
        // Without soldiers the slider takes no touches; its look stays.
        m_slider->setTouchEnabled(m_maximum > 0);
    }
}

// The exact count travels beside the slider in m_pendingCount, because the fraction alone can lose
// a soldier. With 41 wounded and a count of 1, 1/41 times 41 in single precision comes out just
// under 1, and the truncation in sliderCallBack would make it 0.
void FireSoldierWindow::moveSliderTo(int32_t count)
{
    if (!m_slider) {
        m_count = std::clamp(count, 0, m_maximum);
        refreshNumber();
        return;
    }
    m_pendingCount = std::clamp(count, 0, m_maximum);
    // Without wounded soldiers the fraction is fixed at 0, which avoids a division by zero.
    const float value = m_maximum > 0 ? static_cast<float>(m_pendingCount) / static_cast<float>(m_maximum) : 0.0F;
    // If the value changes, sliderCallBack runs inside this call and sets m_pendingCount back to
    // -1; the test below relies on that to see whether the event came.
    m_slider->setValue(value);
    if (m_pendingCount >= 0) {
        // The slider stood there already and raised no event.
        m_count = m_pendingCount;
        m_pendingCount = -1;
        refreshNumber();
    }
}

// Serves both sources of a change. For a drag the product is truncated, so with 10 wounded a value
// of 0.37 chooses 3, and the full 10 are reached only at the end of the track.
void FireSoldierWindow::sliderCallBack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_pendingCount >= 0) {
        // Set by the window: the whole number it meant, not the float's product, which may fall just short.
        m_count = m_pendingCount;
        m_pendingCount = -1;
    } else if (m_slider) {
        // A drag chooses the whole soldiers that the thumb has passed.
        m_count = static_cast<int32_t>(m_slider->getValue() * static_cast<float>(m_maximum));
    }
    refreshNumber();
}

void FireSoldierWindow::addClick()
{
    moveSliderTo(m_maximum > 0 ? std::min(m_count + 1, m_maximum) : 0);
}

void FireSoldierWindow::subClick()
{
    moveSliderTo(m_maximum > 0 ? std::max(m_count - 1, 0) : 0);
}

// Rewrites the field as the player types: "007" becomes 7 and an emptied field becomes 0. The
// maximum is not applied here but in editBoxReturn, when the entry is finished.
void FireSoldierWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    if (box) {
        box->setText(RV_CMD_ITOA(digitsOf(text)));
    }
}

void FireSoldierWindow::editBoxReturn(engine::EditBox* box)
{
    const long long value = box ? digitsOf(box->getText()) : 0;
    // The clamp works on the long long before the cast, so a typed 9999999 with 120 wounded
    // becomes 120 and the narrowing cannot overflow.
    m_count = static_cast<int32_t>(std::clamp<long long>(value, 0, m_maximum));
    moveSliderTo(m_maximum > 0 ? m_count : 0);
    if (m_slider) {
        m_slider->setTouchEnabled(m_maximum > 0);
    }
}

void FireSoldierWindow::fireClick()
{
    // This only asks. The count is read in goToDismissAction, so it is the one that stands when
    // the player confirms.
    YesNoPanel::showPanel(langText("220227"), engine::CallFunc::create(this, &FireSoldierWindow::goToDismissAction), 0,
                          false, nullptr, nullptr, "", "");
}

// The count must be copied into the request before moveSliderTo(0), which resets m_count through
// the slider's callback.
void FireSoldierWindow::goToDismissAction()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("resetTreatNum");
    DceBaseModify request;
    request.set_type(BaseOp::DismissWounded);
    request.set_armytype(std::atoi(m_soldierId.c_str()));
    request.set_count(m_count);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    moveSliderTo(0);
    PopupWindowManager::getInstance()->goBackPopupView();
}

void FireSoldierWindow::closeWindow()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// A touch on the background panel is declined and leaves the window open; a touch beside it closes
// the window and is claimed.
bool FireSoldierWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (isNodeContainTouch(m_sprBG, touch)) {
        return false;
    }
    closeWindow();
    return true;
}
