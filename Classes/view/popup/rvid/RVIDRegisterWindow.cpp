/*
 * Takes a name, a password and its confirmation, checks them locally and sends them to the account
 * service. The open id given to init decides the mode for the dialog's whole life: empty means a
 * new account, otherwise the name and password are bound to that id. onRegisterClick starts the
 * request and onRegistered handles the reply, where the same mode decides what success does.
 * Binding stores the account at once and reopens the account page, while a new account is stored
 * only from the panel's callback, followed by a logout. Refusals leave the dialog open for another
 * try.
 */
#include "view/popup/rvid/RVIDRegisterWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/rvid/AccountInputs.h"
#include "view/popup/rvid/RVIDWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <fmt/printf.h>

#include <climits>

namespace {

constexpr const char* kLayout = "SetIDSign";
constexpr const char* kNameTakenKey = "111046";
constexpr const char* kCreatedKey = "111059";
/// The floating hint of any other refusal: "<text of key 1>: <code>".
constexpr const char* kRefusalKey = "1";
constexpr float kHintFirstValue = 7.0f;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

RVIDRegisterWindow::RVIDRegisterWindow() = default;
RVIDRegisterWindow::~RVIDRegisterWindow() = default;

bool RVIDRegisterWindow::init(const std::string& bindOpenId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_bindOpenID = bindOpenId;
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    // Only the button tells the modes apart here: a new account shares text 111052 with the title,
    // while binding shows 111044.
    RVUsualMeths::setButtonLabelStr(m_registerButton, langText(m_bindOpenID.empty() ? "111052" : "111044"));
    setText(m_nameLabel, langText("111041"));
    setText(m_passwordLabel, langText("111042"));
    setText(m_confirmLabel, langText("111043"));
    setText(m_titleLabel, langText("111052"));
    // The rows need the holder nodes, so they are built after the layout is loaded. Without a
    // holder buildRow answers null, which onRegisterClick reads as empty input.
    m_nameEditBox = account_inputs::buildRow(m_nameNode, account_inputs::accountRow());
    m_passwordEditBox = account_inputs::buildRow(
        m_passwordNode, account_inputs::passwordRow(engine::KeyboardReturnType::Done, "111057"));
    // The last row has Go as its return key, the password row above it has Done.
    m_confirmEditBox =
        account_inputs::buildRow(m_confirmNode, account_inputs::passwordRow(engine::KeyboardReturnType::Go, "111058"));
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (m_mainNode) {
        m_mainNode->setPosition(screen.width / 2, screen.height / 2);
    }
    setContentSize(screen);
    return true;
}

void RVIDRegisterWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_passwordLabel", m_passwordLabel);
    bind.member("m_confirmLabel", m_confirmLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_passwordNode", m_passwordNode);
    bind.member("m_confirmNode", m_confirmNode);
    bind.member("m_registerButton", m_registerButton);
    bind.member("m_closeButton", m_closeButton);
    bind.handler("onRegisterClick", this, &RVIDRegisterWindow::onRegisterClick);
    bind.handler("onCloseClick", this, &RVIDRegisterWindow::onCloseClick);
}

void RVIDRegisterWindow::onRegisterClick(engine::Ref* sender, engine::ControlEvent event)
{
    const std::string account = m_nameEditBox ? m_nameEditBox->getText() : "";
    const std::string password = m_passwordEditBox ? m_passwordEditBox->getText() : "";
    const std::string confirmation = m_confirmEditBox ? m_confirmEditBox->getText() : "";
    // Passing the address of the confirmation turns on its check; the sign-in window passes null
    // instead. Nothing is sent while a problem remains, and only the first one found is shown.
    if (const std::string problem = account_inputs::firstProblem(account, password, &confirmation); !problem.empty()) {
        setText(m_msgLabel, langText(problem));
        return;
    }
    addLoadAni();
    // A reply that comes after the dialog has closed finds it held, and changes nothing.
    const engine::RefPtr<RVIDRegisterWindow> self(this);
    // The callback carries its own copy of the account name, so the name stored later is the one
    // that was sent, even if the player edits the box while waiting.
    RVIDManager::getInstance()->accountRegister(account, password, m_bindOpenID,
                                                [self, account](RV_REGISTER_RESULT result, const std::string& openId) {
                                                    self->onRegistered(result, openId, account);
                                                });
}

void RVIDRegisterWindow::onRegistered(int result, const std::string& openId, const std::string& accountName)
{
    if (!isRunning()) {
        return;
    }
    removeLoadAni();
    // Binding succeeded. The status and both stored values are written before the new RVIDWindow
    // is created, because that page reads them once, in its init, to choose what it shows.
    if (result == 0 && !m_bindOpenID.empty()) {
        RVIDManager::getInstance()->loginStatus = rvid_status::kNamedAccount;
        RVIDManager::setOpenIDInUserDefault(openId);
        RVIDManager::setAccountNameInUserDefault(accountName);
        // This comes before the new page is added, which would otherwise be removed with the
        // others. The dialog itself may go here too, so the lines after it use no members.
        PopupWindowManager::getInstance()->removeAllPopupView();
        if (RVIDWindow* page = RVIDWindow::create()) {
            PopupWindowManager::getInstance()->addPopupInView(page, true, false, false);
        }
        return;
    }
    if (result == 0) {
        // The dialog closes before the panel is shown. The panel's callback therefore captures
        // copies of the two strings and not the dialog, and can run long after it has gone.
        dealRemoveSelf();
        // Nothing is stored until the player has read the panel and pressed its button.
        YesNoPanel::showYesPanel(langText(kCreatedKey), false, engine::CallFunc::create([openId, accountName] {
                                     RVIDManager::getInstance()->loginStatus = rvid_status::kUndecided;
                                     RVIDManager::setOpenIDInUserDefault(openId);
                                     RVIDManager::setAccountNameInUserDefault(accountName);
                                     // As in RVIDAccountInfo, the logout follows the three writes,
                                     // so it already finds the new account in place.
                                     MainManagerController::getInstance()->logout(nullptr);
                                 }),
                                 false);
        return;
    }
    // The dialog stays open with the typed texts, so the player only has to change the name and
    // press again.
    if (result == kNameTaken) {
        setText(m_msgLabel, langText(kNameTakenKey));
        return;
    }
    // Other codes are shown as a number, so 2005 would end the hint with ": 2005". The dialog
    // stays open here as well.
    RVUsualMeths::flyTip("", "", fmt::sprintf("%s: %d", langText(kRefusalKey), result), kHintFirstValue, 0.0f, false,
                         INT_MAX);
}

void RVIDRegisterWindow::onCloseClick(engine::Ref* sender, engine::ControlEvent event)
{
    dealRemoveSelf();
}
