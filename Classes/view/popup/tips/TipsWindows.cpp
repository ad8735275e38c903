/*
 * Implements four message popups that share one course: init loads the layout, makes the window as
 * large as the screen, fills the labels and installs a callback for taps on the shade. Two of them
 * also fit their box to the height of the text, which works only after the labels have their final
 * text. Three close on a tap outside the box, and the guide window closes on any tap. All of them
 * leave through PopupWindowManager rather than detaching themselves.
 */
#include "view/popup/tips/TipsWindows.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kOkKey = "E100015";

/// TipsNewWindow: the box is the two labels and this much more.
constexpr int kNewBoxExtra = 50;
constexpr int kNewTitleMargin = 10;
constexpr int kNewDividerGap = 5;
constexpr int kNewTextGap = 10;

/// TipsVipWindow: the box is the text, the button and this much more; the button sits this far above its foot.
constexpr int kVipBoxExtra = 160;
constexpr int kVipButtonFoot = 30;

engine::Size screenSize()
{
    return engine::Director::getInstance().getWinSize();
}

/// A label's height on the screen, in whole points.
int shownHeight(RVLabel* label)
{
    // The content size does not include the label's scale, so it is multiplied in: 61 high at
    // scale 0.5 gives 30.5, cut to 30. A missing label counts as 0 and takes no room in the box.
    return label ? static_cast<int>(label->getContentSize().height * label->getOriginScaleY()) : 0;
}

/// Makes the shade close the window on a tap outside its box.
template <class Window>
void closeOnTapOutside(Window* window, engine::Node* box)
{
    // Without a box every tap closes the window, so it cannot get stuck open. Both pointers are
    // captured without ownership, so the callback must not run once the window or its box is gone.
    window->setColorShowLayerTouchCallback([window, box](engine::Touch* touch) {
        if (!box || !isNodeContainTouch(box, touch)) {
            window->dealClickClose();
        }
    });
}

void closeThroughStack(BasePopWindow* window)
{
    // The manager has to do the removal so that its own record of open popups stays in step with
    // the screen.
    PopupWindowManager::getInstance()->removePopupView(window, true, true);
}

} // namespace

// --- TipsWindow -------------------------------------------------------------------------------------------------

bool TipsWindow::init(const std::string& text, engine::TextHAlignment alignment)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    // The window covers the whole screen, not only its box.
    setContentSize(screenSize());
    if (m_msgLabel) {
        m_msgLabel->setHorizontalAlignment(alignment);
        m_msgLabel->setVerticalAlignment(engine::TextVAlignment::Top);
        m_msgLabel->setDimensions(engine::Size(kTextWidth, 0));
        m_msgLabel->setString(text);
    }
    closeOnTapOutside(this, m_buildBG.getObject());
    return true;
}

void TipsWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_msgLabel", m_msgLabel);
}

void TipsWindow::dealClickClose(engine::Ref*, engine::ControlEvent)
{
    closeThroughStack(this);
}

// --- TipsNewWindow ----------------------------------------------------------------------------------------------

bool TipsNewWindow::init(const std::string& title, const std::string& text, engine::TextHAlignment alignment,
                         float titleFontSize, float textFontSize)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(screenSize());
    // For float, min() is the smallest positive normal number, not the most negative one. The
    // tests below therefore mean "greater than zero", and a size of 0 keeps the font size from the
    // layout.
    constexpr float kSmallest = std::numeric_limits<float>::min();
    if (m_titleLabel) {
        if (titleFontSize > kSmallest) {
            m_titleLabel->setFontSize(titleFontSize);
        }
        m_titleLabel->setHorizontalAlignment(alignment);
        m_titleLabel->setString(title);
    }
    if (m_msgLabel) {
        if (textFontSize > kSmallest) {
            m_msgLabel->setFontSize(textFontSize);
        }
        m_msgLabel->setHorizontalAlignment(alignment);
        m_msgLabel->setString(text);
    }
    // Measured only now, because font size and text both change the height.
    const int titleHeight = shownHeight(m_titleLabel);
    const int textHeight = shownHeight(m_msgLabel);
    if (m_buildBG) {
        // Only the height follows the text; the width stays as laid out. A title of 30 and a text
        // of 100 give a box of 180.
        m_buildBG->setContentSize(engine::Size(m_buildBG->getContentSize().width,
                                               static_cast<float>(titleHeight + textHeight + kNewBoxExtra)));
        const float boxHeight = m_buildBG->getContentSize().height;
        const float boxY = m_buildBG->getPositionY();
        // Works down from the top edge, taking each position as the middle of its element. For a
        // box 180 high at y 0 and a title of 30, the title lands at 90 - 15 - 10 = 65.
        const float titleY = boxY + boxHeight / 2 - static_cast<float>(titleHeight / 2) - kNewTitleMargin;
        if (m_titleLabel) {
            m_titleLabel->setPositionY(titleY);
        }
        if (m_buildBG2) {
            // Continuing that example, the divider lands at 65 - 15 - 5 = 45.
            m_buildBG2->setPositionY(titleY - static_cast<float>(titleHeight / 2) - kNewDividerGap);
        }
        if (m_msgLabel) {
            // A text 100 high lands at 65 - 15 - 50 - 10 = -10, so it ends at -60, 30 above the
            // foot of the box at -90.
            m_msgLabel->setPositionY(titleY - static_cast<float>(titleHeight / 2) - static_cast<float>(textHeight / 2) -
                                     kNewTextGap);
        }
    }
    closeOnTapOutside(this, m_buildBG.getObject());
    return true;
}

void TipsNewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_buildBG2", m_buildBG2);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_msgLabel", m_msgLabel);
}

void TipsNewWindow::dealClickClose(engine::Ref*, engine::ControlEvent)
{
    closeThroughStack(this);
}

// --- TipsVipWindow ----------------------------------------------------------------------------------------------

bool TipsVipWindow::init(const std::string& title, const std::string& text)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(screenSize());
    if (m_btnOk) {
        RVUsualMeths::setButtonLabelStr(m_btnOk, langText(kOkKey));
    }
    if (m_msgLabel) {
        m_msgLabel->setString(text);
    }
    if (m_msgLabelTitle) {
        m_msgLabelTitle->setString(title);
    }
    const int textHeight = shownHeight(m_msgLabel);
    const float buttonHeight = m_btnOk ? m_btnOk->getContentSize().height : 0;
    // A text of 100 and a button of 60 make 320. Without a button its height counts as 0, but the
    // fixed extra stays.
    const int total = static_cast<int>(static_cast<float>(textHeight) + buttonHeight + kVipBoxExtra);
    if (m_btnOk) {
        // Measured from the foot of a box centred on 0: with a total of 320 the button lands at 30
        // + 30 - 160 = -100, so its lower edge is 30 above the foot at -160.
        m_btnOk->setPositionY(buttonHeight / 2 + kVipButtonFoot - static_cast<float>(total / 2));
    }
    if (m_buildBG) {
        // Has to be taken before the box is resized, as the difference would be 0 afterwards. It
        // is negative when the box shrinks, and the upper node then moves down.
        const int growth = static_cast<int>(static_cast<float>(total) - m_buildBG->getContentSize().height);
        m_buildBG->setContentSize(engine::Size(m_buildBG->getContentSize().width, static_cast<float>(total)));
        if (m_upNode) {
            // A box growing around its middle gains half at the top, so the upper node rises by
            // half: from 200 to 320 it moves up 60.
            m_upNode->setPositionY(m_upNode->getPositionY() + static_cast<float>(growth / 2));
            if (m_msgLabel) {
                // The text follows the upper node's new height, so this must come after the node
                // has moved.
                m_msgLabel->setPositionY(m_upNode->getPositionY());
            }
        }
    }
    closeOnTapOutside(this, m_buildBG.getObject());
    return true;
}

void TipsVipWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_msgLabelTitle", m_msgLabelTitle);
    bind.member("m_upNode", m_upNode);
    // The layout's close handler and the tap outside the box end in the same method.
    bind.handler("onClickCloseBtn", this, &TipsVipWindow::dealClickClose);
}

void TipsVipWindow::dealClickClose(engine::Ref*, engine::ControlEvent)
{
    closeThroughStack(this);
}

// --- TipsGuideWindow --------------------------------------------------------------------------------------------

bool TipsGuideWindow::init(const std::string& text, float y, engine::TextHAlignment alignment)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The screen stays clear; the shade still takes every touch.
    setColorShowLayerOpacity(0);
    loadLayoutFile(kLayout, this, this);
    setContentSize(screenSize());
    if (m_totalNode) {
        // A y of 0 stands for "not given" and centres the node: 320 on a screen 640 high. The node
        // therefore cannot be placed at exactly 0.
        m_totalNode->setPositionY(y == 0 ? screenSize().height / 2 : y);
    }
    if (m_msgLabel) {
        m_msgLabel->setHorizontalAlignment(alignment);
        m_msgLabel->setString(text);
    }
    // Does not test where the tap fell, so a tap on the message itself closes the window too.
    setColorShowLayerTouchCallback([this](engine::Touch*) { dealClickClose(); });
    return true;
}

void TipsGuideWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_msgLabel", m_msgLabel);
}

void TipsGuideWindow::dealClickClose(engine::Ref*, engine::ControlEvent)
{
    closeThroughStack(this);
}

TipsWindow::~TipsWindow() = default;

TipsNewWindow::~TipsNewWindow() = default;

TipsVipWindow::~TipsVipWindow() = default;

TipsGuideWindow::~TipsGuideWindow() = default;
