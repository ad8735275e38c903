// One office of the kingdom: its holder or the vacancy, the three benefits it gives and, for the king, the post's
// cool-down or, once it has run out, the button that starts a new appointment.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

// Forward declarations are enough for the pointers and SafeObject members below; the .cpp includes
// the full types.
class OfficeDataInfo;
class RVLabel;
class RVLabelTTF;

namespace engine {
class ControlButton;
class Scale9Sprite;
} // namespace engine

// The static create() that the post cells call is inherited, and it takes the same arguments as
// init.
class countryRemoveAppointWindow : public engine::Creatable<countryRemoveAppointWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "KingRemoveAppointWindow";
    static constexpr int kTouchPriority = 1;
    static constexpr int kAppointMode = 1;

    countryRemoveAppointWindow();
    ~countryRemoveAppointWindow() override;

    // The record may be null, and isKing decides whether the cool-down and the buttons can appear
    // at all.
    virtual bool init(OfficeDataInfo* record, bool isKing);
    void onEnter() override;
    void onExit() override;

    // Recomputes the time left from the world clock instead of counting down, so a missed tick
    // does no harm.
    void onEnterFrame(float elapsed);
    void GoWorldCallBack();
    void DetailCallBack();
    // Ignores its argument and does nothing without a record.
    void minusOk(engine::Ref* object);
    void minusAppointFun();

    // Takes every touch, inside or outside the panel, so that onTouchEnded can decide whether to
    // close.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// " +10%" for "10", " -5%" for "-5".
    static std::string valueText(const std::string& value);

    // Stays 0 unless the king is viewing, and can be negative when the cool-down ended before the
    // window opened.
    int getSecondsLeft() const { return m_secondsLeft; }
    RVLabelTTF* getNameLabel() const { return m_nameTxt; }
    RVLabel* getEffectLabel(int k) const;
    engine::Node* getEffectNode(int k) const;
    RVLabel* getTimeLabel() const { return m_timeContDowm; }
    engine::Node* getCountDownNode() const { return m_countDownNode; }
    engine::ControlButton* getGoButton() const { return m_goBtn; }
    engine::ControlButton* getTipButton() const { return m_tipBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showReady();

    // A plain pointer that this class never deletes: the record must outlive the window. minusOk
    // writes through it.
    OfficeDataInfo* m_record = nullptr;
    bool m_isKing = false;
    int m_secondsLeft = 0;

    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_roleNode;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<engine::Node> m_tipNode1;
    SafeObject<engine::Node> m_tipNode2;
    SafeObject<engine::Node> m_tipNode3;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabelTTF> m_nameTxt;
    SafeObject<RVLabel> m_txt1;
    SafeObject<RVLabel> m_txt2;
    SafeObject<RVLabel> m_txt3;
    SafeObject<RVLabel> m_officerTitle;
    SafeObject<RVLabel> m_timeContDowm;
    SafeObject<engine::ControlButton> m_goBtn;
    SafeObject<engine::ControlButton> m_tipBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Scale9Sprite> m_contentBg;
};
