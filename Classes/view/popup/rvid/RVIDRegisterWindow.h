// Creates a named account, or, given the open id of this session's unbound account, binds a name and a password to
// it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

class RVLabel;
namespace engine {
class ControlButton;
class EditBox;
} // namespace engine

class RVIDRegisterWindow : public engine::Creatable<RVIDRegisterWindow, BasePopWindow> {
public:
    /// The service's code for an account name already taken.
    static constexpr int kNameTaken = 2001;

    /// An empty open id registers a new account.
    RVIDRegisterWindow();
    ~RVIDRegisterWindow() override;
    virtual bool init(const std::string& bindOpenId);

    void onRegisterClick(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);
    /// The account service's answer to a registration as `accountName`; nothing happens once the dialog has closed.
    void onRegistered(int result, const std::string& openId, const std::string& accountName);

    const std::string& getBindOpenID() const { return m_bindOpenID; }
    engine::EditBox* getNameEditBox() const { return m_nameEditBox; }
    engine::EditBox* getPasswordEditBox() const { return m_passwordEditBox; }
    engine::EditBox* getConfirmEditBox() const { return m_confirmEditBox; }
    RVLabel* getMessageLabel() const { return m_msgLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_passwordLabel;
    SafeObject<RVLabel> m_confirmLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_passwordNode;
    SafeObject<engine::Node> m_confirmNode;
    SafeObject<engine::ControlButton> m_registerButton;
    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<engine::EditBox> m_nameEditBox;
    SafeObject<engine::EditBox> m_passwordEditBox;
    SafeObject<engine::EditBox> m_confirmEditBox;
    std::string m_bindOpenID;
};
