// Moving the city to the kingdom whose map is shown: the fixed relocation popup, behind a confirmation alert.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "scene/world/MoveCityPopUpView.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

namespace engine {
class Dictionary;
} // namespace engine

class CrossServerMoveCityPopUpView : public MoveCityPopUpView {
public:
    CrossServerMoveCityPopUpView() = default;
    ~CrossServerMoveCityPopUpView() override;

    static CrossServerMoveCityPopUpView* create(int index);

    int getMoveItemId() const override { return 200002; }
    int getFreeMoveItemId() const override { return 200005; }
    void doWhenHasItem(engine::Dictionary* params) override;
    bool init(int index) override;
    void onMoveCityClick(engine::Ref* sender, engine::ControlEvent event) override;
    void doWhenUseMoney(engine::Dictionary* params) override;
    void onEnter() override;
    void onExit() override;
};

/// Asks whether the city really leaves for the other kingdom.
class CrossServerAlertPopUpView : public engine::Creatable<CrossServerAlertPopUpView, BasePopWindow> {
public:
    bool init();

    void onClickOKBtn();
    void onClickCancelBtn();
    void keyPressedBtnCancel();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_title;
    SafeObject<RVLabel> m_hintText;
    SafeObject<engine::ControlButton> m_confirmBtn;
    SafeObject<engine::ControlButton> m_cancelBtn;
    SafeObject<RVLabel> m_cancelBtnLabel;
    SafeObject<RVLabel> m_confirmBtnLabel;
};
