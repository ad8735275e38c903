// The account page: whether this session plays a named account or one not yet bound to a name, with the way to
// switch accounts, bind this one, or sign in with another.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

class RVLabel;
namespace engine {
class ControlButton;
}

class RVIDWindow : public engine::Creatable<RVIDWindow, BasePopWindow> {
public:
    RVIDWindow();
    ~RVIDWindow() override;
    virtual bool init();

    void onSignInClick(engine::Ref* sender, engine::ControlEvent event);
    void onSwitchClick(engine::Ref* sender, engine::ControlEvent event);
    void onBindClick(engine::Ref* sender, engine::ControlEvent event);

private:
    void bindLayout(LayoutBindings& bind) override;
    void showStatus();

    SafeObject<RVLabel> m_statusLabel;
    SafeObject<RVLabel> m_statusLabel01;
    SafeObject<RVLabel> m_statusLabel02;
    SafeObject<engine::Node> m_switchNode;
    SafeObject<engine::Node> m_bindNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_switchButton;
    SafeObject<engine::ControlButton> m_signInButton;
    SafeObject<engine::ControlButton> m_bindButton;
};
