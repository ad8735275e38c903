// One troop kind, a soldier or a trap: its name, character text, combat attributes with a tip each, the free count,
// and the dismissal of some of the free units through a slider and a confirmation.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <cstdint>

// Forward declarations are enough for these types, because the class only returns pointers to them
// and keeps them in SafeObject holders or a raw pointer.
class RVLabel;
class SliderBar;
class troopsInfo;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

// TrapCell opens this popup by passing its record to create, testing the result for null and
// handing the window to PopupWindowManager.
class SoldierInfoWindow : public engine::Creatable<SoldierInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "SoldierInfoWindow";
    static constexpr int kTouchPriority = 1;

    SoldierInfoWindow();
    // Defined out of line, so that the SafeObject members of types only forward declared here can
    // be destroyed where the full types are known.
    ~SoldierInfoWindow() override;

    /// The record is the world state's own, updated in place by the replies; it is not retained.
    bool init(troopsInfo* kind);
    void onEnter() override;

    void dealCloseClick();
    void dealConfirmClick();
    void dealGetDetailClick(engine::Ref* sender, engine::ControlEvent event);
    void dealShowFire();
    void dealSliderMove(engine::Ref* sender, engine::ControlEvent event);
    void refreshSoldoerNum(engine::Ref* object);
    void dealDismissSoldier();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Move and end are deliberately empty overrides: a touch that onTouchBegan claims has no
    // further effect through these two.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // The getters hand out what the window holds without passing ownership. A widget getter gives
    // null while its holder is empty, so test the result before use.
    int32_t getDismissCount() const { return m_dismissCount; }
    SliderBar* getSlider() const { return m_slider; }
    engine::ControlButton* getOkButton() const { return m_okBtn; }
    engine::Node* getFireNode() const { return m_fireNode; }
    engine::Node* getDismissNode() const { return m_jieguNode; }
    RVLabel* getCountLine() const { return m_fireNumTxt; }
    RVLabel* getFreeLine() const { return m_numValue; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int32_t freeCount() const;

    // A plain pointer that keeps nothing alive: the record has to outlive the window, and a change
    // made to it elsewhere is visible through it at once.
    troopsInfo* m_troopsInfo = nullptr;
    // The number of units picked for dismissal, 0 until something sets it.
    int32_t m_dismissCount = 0;
    SafeObject<SliderBar> m_slider;
    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::ControlButton> m_fireBtn;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<RVLabel> m_attackTxt;
    SafeObject<RVLabel> m_attackValue;
    SafeObject<RVLabel> m_defTxt;
    SafeObject<RVLabel> m_defValue;
    SafeObject<RVLabel> m_lifeTxt;
    SafeObject<RVLabel> m_lifeValue;
    SafeObject<RVLabel> m_rangeTxt;
    SafeObject<RVLabel> m_rangeValue;
    SafeObject<RVLabel> m_weihtTxt;
    SafeObject<RVLabel> m_weihtValue;
    SafeObject<RVLabel> m_fightPointTxt;
    SafeObject<RVLabel> m_fightPointValue;
    SafeObject<RVLabel> m_numValue;
    SafeObject<RVLabel> m_fireNumTxt;
    SafeObject<engine::Node> m_attackNode;
    SafeObject<engine::Node> m_defenseNode;
    SafeObject<engine::Node> m_lifeNode;
    SafeObject<engine::Node> m_rangeNode;
    SafeObject<engine::Node> m_weightNode;
    SafeObject<engine::Node> m_fightPointNode;
    SafeObject<engine::Node> m_fireNode;
    SafeObject<engine::Node> m_jieguNode;
    SafeObject<engine::Node> m_sliderContainer;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_icon;
    SafeObject<engine::Sprite> m_jieguSp;
};
