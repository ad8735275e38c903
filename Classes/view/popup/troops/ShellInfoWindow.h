// The turret's information window: the turret model in use with its name, description, two star ratings and
// picture, the shells the player holds, the switch to the other model and the purchase of shells.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <cstdint>

class RVLabel;
class WaitingPanel;

namespace engine {
class ControlButton;
} // namespace engine

class ShellInfoWindow : public engine::Creatable<ShellInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ShellInfoWindow";
    static constexpr int kShellItem = 200041;

    ShellInfoWindow();
    ~ShellInfoWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// The object, when there is one, names the model the server now holds.
    void refreshShellInfo(engine::Ref* object);
    /// The server refused the change: the window is idle again and shows the model the world state holds.
    void changeRefused(engine::Ref* object);
    void addStars(engine::Node* node, int count);
    void dealBuy();
    void dealClose();
    void dealModelChange();

    int getModel() const { return m_model; }
    WaitingPanel* getWaitingPanel() const { return m_waitingPanel; }
    engine::Node* getPictureNode() const { return m_picNode; }
    engine::Node* getStarNode(int row) const
    {
        return row == 1 ? static_cast<engine::Node*>(m_paramNode1) : static_cast<engine::Node*>(m_paramNode2);
    }
    RVLabel* getTitleLabel() const { return m_titleTTF; }
    RVLabel* getCountLabel() const { return m_numTTF; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void removeWaitingPanel();

    int m_model = 1;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_titleTTF;
    SafeObject<RVLabel> m_paotaModelTTF;
    SafeObject<RVLabel> m_paotaParam1;
    SafeObject<RVLabel> m_paotaParam2;
    SafeObject<engine::Node> m_paramNode1;
    SafeObject<engine::Node> m_paramNode2;
    SafeObject<RVLabel> m_numInfoTTF;
    SafeObject<RVLabel> m_numTTF;
    SafeObject<RVLabel> m_infoTTF;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<engine::ControlButton> m_changeModelBtn;
};
