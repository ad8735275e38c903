/*
 * Checks the typed name and password locally, sends them to the account service and, on success,
 * replaces itself with RVIDAccountInfo. Signing in stores nothing by itself: the open id and name
 * are only passed on, and the summary dialog writes them once the player confirms the switch. A
 * refusal is shown in the message label and the dialog stays open. The register link closes this
 * dialog and opens RVIDRegisterWindow in its place.
 */
#include "view/popup/rvid/RVIDSignInWindow.h"

#include "view/popup/rvid/AccountInputs.h"
#include "view/popup/rvid/RVIDAccountInfo.h"
#include "view/popup/rvid/RVIDRegisterWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <fmt/printf.h>

namespace {

constexpr const char* kLayout = "SetIDLogin";
constexpr const char* kWrongCredentialsKey = "111051";
constexpr const char* kFailedKey = "111050";
constexpr float kUnderlineThickness = 2;

// Takes the result of a create call directly, so a window that failed to build, and came back
// null, is not shown.
void showDialog(BasePopWindow* window)
{
    if (window) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

} // namespace

RVIDSignInWindow::RVIDSignInWindow() = default;
RVIDSignInWindow::~RVIDSignInWindow() = default;

bool RVIDSignInWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_signInButton, langText("111035"));
    if (m_nameLabel) {
        m_nameLabel->setString(langText("111038"));
    }
    if (m_passwordLabel) {
        m_passwordLabel->setString(langText("111039"));
    }
    if (m_titleLabel) {
        m_titleLabel->setString(langText("111035"));
    }
    // Needs the loaded layout: it reads the label's colour, position and parent, and returns
    // without effect if the label is missing.
    showRegisterLink();
    if (m_registerButton) {
        // Only the underlined label shows where the button takes touches.
        m_registerButton->setOpacity(0);
    }
    // Both rows go into holders from the layout. A missing holder gives a null box, which
    // onSignInClick reads as empty input.
    m_nameEditBox = account_inputs::buildRow(m_nameNode, account_inputs::accountRow());
    m_passwordEditBox =
        account_inputs::buildRow(m_passwordNode, account_inputs::passwordRow(engine::KeyboardReturnType::Go, "111057"));
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (m_mainNode) {
        m_mainNode->setPosition(screen.width / 2, screen.height / 2);
    }
    setContentSize(screen);
    return true;
}

void RVIDSignInWindow::showRegisterLink()
{
    if (!m_registerLabel) {
        return;
    }
    const std::string text = langText("111052");
    // The presence of a bitmap child decides how the underline is made: without one the label
    // understands the [u] markup, with one the line must be drawn separately.
    RVLabelBMFont* glyphs = m_registerLabel->getBitmapChild();
    if (!glyphs) {
        // fmt's sprintf accepts a std::string for %s, so no c_str() is needed here as it would be
        // with the C function.
        m_registerLabel->setString(fmt::sprintf("[u]%s[/u]", text));
        return;
    }
    // Bitmap text draws no tags: the link gets its underline as a line of its own.
    m_registerLabel->setString(text);
    const engine::Size size(glyphs->getContentSize().width * glyphs->getScaleX(),
                            glyphs->getContentSize().height * glyphs->getScaleY());
    const engine::Vec2 anchor = glyphs->getAnchorPoint();
    const engine::Color3B colour = m_registerLabel->getColor();
    // The label's colour has three channels, so full opacity, 255, is added for the line.
    auto* line =
        engine::LayerColor::create(engine::Color4B{colour.r, colour.g, colour.b, 255}, size.width, kUnderlineThickness);
    // Steps back from the label's position by the anchor's share of the drawn size. With the label
    // at (300, 50), a size of 100 by 20 and an anchor of (0.5, 0.5), the line starts at (250, 40).
    line->setPosition(m_registerLabel->getPositionX() - size.width * anchor.x,
                      m_registerLabel->getPositionY() - size.height * anchor.y);
    // The line is a sibling of the label because its position was worked out in the parent's
    // coordinates. It does not follow the label: moving it or changing its text later would leave
    // the line where it is.
    m_registerLabel->getParent()->addChild(line);
}

void RVIDSignInWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_passwordLabel", m_passwordLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_registerLabel", m_registerLabel);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_passwordNode", m_passwordNode);
    bind.member("m_signInButton", m_signInButton);
    bind.member("m_registerButton", m_registerButton);
    bind.member("m_closeButton", m_closeButton);
    bind.handler("onSignInClick", this, &RVIDSignInWindow::onSignInClick);
    bind.handler("onRegisterClick", this, &RVIDSignInWindow::onRegisterClick);
    bind.handler("onCloseClick", this, &RVIDSignInWindow::onCloseClick);
}

void RVIDSignInWindow::onSignInClick(engine::Ref* sender, engine::ControlEvent event)
{
    const std::string account = m_nameEditBox ? m_nameEditBox->getText() : "";
    const std::string password = m_passwordEditBox ? m_passwordEditBox->getText() : "";
    // There is no confirmation row here, so null is passed and only the name and password are
    // checked.
    if (const std::string problem = account_inputs::firstProblem(account, password, nullptr); !problem.empty()) {
        if (m_msgLabel) {
            m_msgLabel->setString(langText(problem));
        }
        return;
    }
    addLoadAni();
    // A reply that comes after the dialog has closed finds it held, and changes nothing.
    const engine::RefPtr<RVIDSignInWindow> self(this);
    // The name is copied into the callback, so the summary gets the name that was sent and not
    // what the box holds when the reply arrives.
    RVIDManager::getInstance()->accountLogin(account, password,
                                             [self, account](RV_LOGIN_RESULT result, const std::string& openId) {
                                                 self->onSignedIn(result, openId, account);
                                             });
}

void RVIDSignInWindow::onSignedIn(int result, const std::string& openId, const std::string& accountName)
{
    if (!isRunning()) {
        return;
    }
    removeLoadAni();
    if (result == 0) {
        // Closing first lets the summary take this dialog's place instead of lying on top of it.
        // The callback's reference keeps the dialog alive until this method has returned.
        dealRemoveSelf();
        showDialog(RVIDAccountInfo::create(openId, accountName));
        return;
    }
    if (m_msgLabel) {
        // Code 2002 shows the text for a wrong name or password; any other code that is not 0
        // shows the general failure text.
        m_msgLabel->setString(langText(result == kWrongCredentials ? kWrongCredentialsKey : kFailedKey));
    }
}

void RVIDSignInWindow::onRegisterClick(engine::Ref* sender, engine::ControlEvent event)
{
    // Keeps the dialog alive to the end of the handler, even if dealRemoveSelf gives up the last
    // other reference to it.
    const engine::RefPtr<RVIDSignInWindow> self(this);
    dealRemoveSelf();
    // The empty open id makes the window register a new account instead of binding one.
    showDialog(RVIDRegisterWindow::create(""));
}

void RVIDSignInWindow::onCloseClick(engine::Ref* sender, engine::ControlEvent event)
{
    dealRemoveSelf();
}
