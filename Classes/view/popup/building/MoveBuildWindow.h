// Confirms a building move once both places are picked: it costs one move item when the player holds one, else the
// item's gold price. Cancelling, or a tap outside the panel, takes back the second place so that another can be
// picked.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
} // namespace engine

class MoveBuildWindow : public engine::Creatable<MoveBuildWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "SwitchStructureWindow";
    /// The building-move item.
    static constexpr int kMoveItem = 200032;

    MoveBuildWindow();
    ~MoveBuildWindow() override;

    virtual bool init();
    void onEnter() override;

    void onOKClickHandler();
    void keyPressedBtnCancel();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// 0 when the held item pays for the move.
    int getGoldPrice() const { return m_goldPrice; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_infoLabel;
    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_goldNode;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::Node> m_toolNode;
    SafeObject<RVLabel> m_toolMsgLabel;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_toolCntLabel;
    int m_goldPrice = 0;
};
