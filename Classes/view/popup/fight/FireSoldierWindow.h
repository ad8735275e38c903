// Releases wounded soldiers of one kind from the hospital instead of healing them: a count chosen with a slider,
// plus and minus or the number box, confirmed, and sent.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <cstdint>
#include <string>

class RVLabel;
class SliderBar;
class cureInfo;

class FireSoldierWindow : public engine::Creatable<FireSoldierWindow, BasePopWindow>, public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "FireSoldierView";
    static constexpr int kMaxDigits = 7;

    FireSoldierWindow();
    ~FireSoldierWindow() override;

    /// The window keeps the kind of the record and reads its wounded count from the hospital on every refresh.
    virtual bool init(const cureInfo* record);
    void onEnter() override;

    void refreshNumber();
    void sliderCallBack(engine::Ref* sender, engine::ControlEvent event);
    void addClick();
    void subClick();
    void fireClick();
    void closeWindow();
    void goToDismissAction();

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int32_t getCount() const { return m_count; }
    int32_t getMaximum() const { return m_maximum; }
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The hospital's wounded count of the kind now; 0 once the kind has left the hospital.
    int32_t woundedNow() const;
    /// Sets the slider to exactly `count` of the maximum; its change event takes the count as it stands.
    void moveSliderTo(int32_t count);

    std::string m_soldierId;
    int32_t m_maximum = 0;
    int32_t m_count = 0;
    /// The count that a slider move made by the window stands for, so that no float rounding changes it.
    int32_t m_pendingCount = -1;
    SafeObject<SliderBar> m_slider;
    SafeObject<engine::EditBox> m_editBox;
    SafeObject<engine::Node> m_sprBG;
    SafeObject<engine::Node> m_editBoxNode;
    SafeObject<engine::Node> m_sliderContainer;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::ControlButton> m_fireBtn;
    SafeObject<RVLabel> m_numMaxText;
    SafeObject<RVLabel> m_fireLabel;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_confirmLabel;
};
