// Starting a rally on a tile: the player picks one of four gathering times and goes on to the march window.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <array>
#include <cstdint>
#include <string_view>

// Declares the rally time picker, which holds one target tile and one chosen time between `init`
// and the confirm click. The layout fills the node members by name, and the touch and button
// handlers work on them.
class RVLabel;

class UnionMassTeamWindow : public engine::Creatable<UnionMassTeamWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionMassTeamWindow";
    static constexpr const char* kClosedNotice = "msg_alert_alliance_view_close";
    // Sizes both the labels and the boxes. `bindLayout` names each of the four by hand, so another
    // count needs changes there and in the layout too.
    static constexpr int kTimes = 4;

    UnionMassTeamWindow();
    ~UnionMassTeamWindow() override;

    bool init(int32_t targetIndex);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void onConfirmClick();
    void onCancelClick();
    void onWindowClose();

    int32_t getSelectIndex() const { return m_selectIndex; }
    // Takes 0 to 3; a negative index turns into a huge `size_t`, so `at` throws for it as for one
    // too large.
    engine::Node* getBox(int index) const { return m_boxes.at(static_cast<size_t>(index)); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_viewBg;
    SafeObject<RVLabel> m_infoTxt;
    std::array<SafeObject<RVLabel>, kTimes> m_texts;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<engine::ControlButton> m_btnCancel;
    SafeObject<engine::ControlButton> m_btnConfirm;
    SafeObject<RVLabel> m_btnCancelTitle;
    SafeObject<RVLabel> m_btnConfirmTitle;
    std::array<SafeObject<engine::Node>, kTimes> m_boxes;
    SafeObject<engine::Node> m_selectSpr;
    SafeObject<engine::Node> m_root;
    int32_t m_targetIndex = 0;
    // Counted from 0, and starts on the first time, so confirming without touching a box is valid.
    int32_t m_selectIndex = 0;
};
