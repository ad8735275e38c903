/*
 * Shows one of two groups of controls according to RVIDManager's login status and opens the
 * dialogs that change it. A named account gets its name and the switch button; an unbound one gets
 * the sign-in and bind buttons. The status is read once, while the page is being built, so an open
 * page does not follow later changes. After a successful binding RVIDRegisterWindow therefore
 * opens a fresh page.
 */
#include "view/popup/rvid/RVIDWindow.h"

#include "view/popup/rvid/RVIDRegisterWindow.h"
#include "view/popup/rvid/RVIDSignInWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kLayout = "SetIDWindow01";
constexpr const char* kBackground = "tongyong_di.png";
/// The tiled background runs from this corner to (640, 130) under the page.
const engine::Vec2 kBackgroundOrigin{-390, -390};
constexpr float kBackgroundWidth = 640;
constexpr float kBackgroundHeight = 130;

// A null window, from a create call that failed, is ignored.
void showDialog(BasePopWindow* window)
{
    if (window) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

} // namespace

RVIDWindow::RVIDWindow() = default;
RVIDWindow::~RVIDWindow() = default;

bool RVIDWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    RVUsualMeths::addWindowBg(this, kBackground, true, kBackgroundOrigin, kBackgroundWidth, kBackgroundHeight);
    loadLayoutFile(kLayout, this, this);
    setWindowTitleName(langText("111060"), "");
    // Comes after the layout is loaded, since it switches the visibility of bound nodes and writes
    // to bound labels.
    showStatus();
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        // Shifts the node from the place the layout gave it: a y of 100 with an extra height of 50
        // becomes 150. Since it adds to the current value, it must run only once for each load of
        // the layout.
        m_mainNode->setPositionY(m_mainNode->getPositionY() + getWindowExtHeight());
    }
    return true;
}

void RVIDWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_statusLabel", m_statusLabel);
    bind.member("m_statusLabel01", m_statusLabel01);
    bind.member("m_statusLabel02", m_statusLabel02);
    bind.member("m_switchNode", m_switchNode);
    bind.member("m_bindNode", m_bindNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_switchButton", m_switchButton);
    bind.member("m_signInButton", m_signInButton);
    bind.member("m_bindButton", m_bindButton);
    bind.handler("onSignInClick", this, &RVIDWindow::onSignInClick);
    bind.handler("onSwitchClick", this, &RVIDWindow::onSwitchClick);
    bind.handler("onBindClick", this, &RVIDWindow::onBindClick);
}

// In both handled states the two groups are set together, one shown and the other hidden, so they
// never overlap whatever the layout's defaults are.
void RVIDWindow::showStatus()
{
    switch (RVIDManager::getInstance()->loginStatus) {
    case rvid_status::kNamedAccount:
        if (m_switchNode) {
            m_switchNode->setVisible(true);
        }
        if (m_bindNode) {
            m_bindNode->setVisible(false);
        }
        RVUsualMeths::setButtonLabelStr(m_switchButton, langText("111037"));
        if (m_statusLabel01) {
            // The name comes from the user defaults, so it has to be stored before the page is
            // created, as RVIDRegisterWindow does after a binding.
            m_statusLabel01->setString(
                RegionalController::shared()->getLangForKey1("111034", RVIDManager::getAccountNameInUserDefault()));
        }
        break;
    case rvid_status::kUnboundAccount:
        if (m_switchNode) {
            m_switchNode->setVisible(false);
        }
        if (m_bindNode) {
            m_bindNode->setVisible(true);
        }
        RVUsualMeths::setButtonLabelStr(m_signInButton, langText("111035"));
        RVUsualMeths::setButtonLabelStr(m_bindButton, langText("111036"));
        if (m_statusLabel) {
            m_statusLabel->setString(langText("111033"));
        }
        break;
    default:
        // Neither state: the layout's own groups and texts stay.
        break;
    }
}

void RVIDWindow::onSignInClick(engine::Ref* sender, engine::ControlEvent event)
{
    showDialog(RVIDSignInWindow::create());
}

void RVIDWindow::onSwitchClick(engine::Ref* sender, engine::ControlEvent event)
{
    // Switching is the same path as signing in: the session changes only when the summary that
    // follows the sign-in is confirmed.
    showDialog(RVIDSignInWindow::create());
}

void RVIDWindow::onBindClick(engine::Ref* sender, engine::ControlEvent event)
{
    // The stored open id selects the mode of the window: with an id it binds a name and password
    // to that account, with an empty one it would register a new account.
    showDialog(RVIDRegisterWindow::create(RVIDManager::getOpenIDInUserDefault()));
}
