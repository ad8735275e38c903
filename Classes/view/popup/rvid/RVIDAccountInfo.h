// After a sign-in: the summary the account service holds for the account (name, level, VIP level, kingdom), and
// the switch of the game to that account.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

class RVLabel;
struct RVIDAccountUnion;
namespace engine {
class ControlButton;
}

class RVIDAccountInfo : public engine::Creatable<RVIDAccountInfo, BasePopWindow> {
public:
    RVIDAccountInfo();
    ~RVIDAccountInfo() override;
    virtual bool init(const std::string& openId, const std::string& accountName);

    void onSignInClick(engine::Ref* sender, engine::ControlEvent event);
    void onCancelClick(engine::Ref* sender, engine::ControlEvent event);
    /// The account service's answer; nothing happens once the dialog has left the screen.
    void onAccountInfo(int result, const RVIDAccountUnion& record);

    const std::string& getOpenID() const { return m_openID; }
    const std::string& getAccountName() const { return m_accountName; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_kingLabel;
    SafeObject<RVLabel> m_vipLabel;
    SafeObject<RVLabel> m_levelLabel;
    SafeObject<RVLabel> m_infoLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_userNameLabel;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_signInButton;
    SafeObject<engine::ControlButton> m_cancelButton;
    std::string m_openID;
    std::string m_accountName;
};
