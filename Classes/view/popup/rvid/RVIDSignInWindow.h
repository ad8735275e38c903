// Signs in to a named account with its name and password, then hands over to the account's summary. A link opens
// the registration of a new account.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

class RVLabel;
namespace engine {
class ControlButton;
class EditBox;
} // namespace engine

class RVIDSignInWindow : public engine::Creatable<RVIDSignInWindow, BasePopWindow> {
public:
    /// The service's code for a wrong account name or password.
    static constexpr int kWrongCredentials = 2002;

    RVIDSignInWindow();
    ~RVIDSignInWindow() override;
    virtual bool init();

    void onSignInClick(engine::Ref* sender, engine::ControlEvent event);
    void onRegisterClick(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);
    /// The account service's answer to a sign-in as `accountName`; nothing happens once the dialog has closed.
    void onSignedIn(int result, const std::string& openId, const std::string& accountName);

    engine::EditBox* getNameEditBox() const { return m_nameEditBox; }
    engine::EditBox* getPasswordEditBox() const { return m_passwordEditBox; }
    RVLabel* getMessageLabel() const { return m_msgLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The underlined register link: by markup where the label draws it, else with a line of its own.
    void showRegisterLink();

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_passwordLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_registerLabel;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_passwordNode;
    SafeObject<engine::ControlButton> m_signInButton;
    SafeObject<engine::ControlButton> m_registerButton;
    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<engine::EditBox> m_nameEditBox;
    SafeObject<engine::EditBox> m_passwordEditBox;
};
