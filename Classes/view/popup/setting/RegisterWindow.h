// A small dialog that stores the player's account address once the password has been typed twice alike; it sends
// nothing and keeps no password.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

// The layout supplies the buttons and the parent node, while the three edit boxes are created in
// code by init.
class RegisterWindow : public engine::Creatable<RegisterWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "RegisterDialog";
    // UserDefault key that onOkHandler writes the address under.
    static constexpr const char* kAddressKey = "custom_uid";
    // One length limit shared by the address and both password boxes.
    static constexpr int kMaxLength = 512;

    ~RegisterWindow() override = default;
    virtual bool init();
    // Both handlers ignore their arguments; the defaults allow a direct call without a button
    // event.
    void onOkHandler(engine::Ref* sender = nullptr, engine::ControlEvent event = {});
    void onCloseWindowHandler(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

    // The boxes come into being in init, so these getters are useful only after it has succeeded.
    engine::EditBox* getAddressBox() const { return m_addressBox.getObject(); }
    engine::EditBox* getPasswordBox() const { return m_passwordBox.getObject(); }
    engine::EditBox* getConfirmBox() const { return m_confirmBox.getObject(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Filled through bindLayout while the layout loads; init needs them afterwards.
    SafeObject<engine::ControlButton> m_btnCancel;
    SafeObject<engine::ControlButton> m_btnOk;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::EditBox> m_addressBox;
    SafeObject<engine::EditBox> m_passwordBox;
    SafeObject<engine::EditBox> m_confirmBox;
};
