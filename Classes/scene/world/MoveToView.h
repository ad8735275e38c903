// The dialog that jumps the world camera to typed coordinates in a chosen kingdom.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "engine/widgets/EditBox.h"

namespace engine {
class ControlButton;
}

class RVLabel;

class MoveToView : public engine::Creatable<MoveToView, BasePopWindow>, public engine::EditBoxDelegate {
public:
    static constexpr int kInputLength = 4;

    MoveToView();
    ~MoveToView() override;

    virtual bool init();
    void onEnter() override { BasePopWindow::onEnter(); }
    void onExit() override { BasePopWindow::onExit(); }

    void keyPressedBtnGoto(engine::Ref* sender, engine::ControlEvent event);
    void onCloseWindow(engine::Ref* sender, engine::ControlEvent event);

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    /// A typed coordinate brought onto the map: at most `limit` - 1, at least 1.
    static int clampCoordinate(int value, int limit);
    /// Whether the jump may go to that kingdom: the player's own or one of the kingdom list.
    static bool isKnownKingdom(int kingdom);

    engine::EditBox* getXInput() const { return m_xInput; }
    engine::EditBox* getYInput() const { return m_yInput; }
    engine::EditBox* getKingdomInput() const { return m_kingdomInput; }

private:
    void bindLayout(LayoutBindings& bind) override;
    engine::EditBox* makeInput(engine::Node* holder);

    SafeObject<RVLabel> m_input;
    SafeObject<RVLabel> m_xLabel;
    SafeObject<RVLabel> m_yLabel;
    SafeObject<RVLabel> m_kingdom1;
    SafeObject<engine::Node> m_xNode;
    SafeObject<engine::Node> m_yNode;
    SafeObject<engine::Node> m_zNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::ControlButton> m_GotoBtn;
    SafeObject<engine::EditBox> m_xInput;
    SafeObject<engine::EditBox> m_yInput;
    SafeObject<engine::EditBox> m_kingdomInput;
};
