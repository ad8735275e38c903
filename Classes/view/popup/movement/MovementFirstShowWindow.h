// The help dialog of an event still to come: fixed texts that explain it and a clock of rolling digits counting down
// to its start (and, once it runs, to its end). A tap outside the dialog or its close button closes it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <array>
#include <string_view>

class MovementEventObj;
class RVLabel;

namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

class MovementFirstShowWindow : public engine::Creatable<MovementFirstShowWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MovementKingHelp";
    static constexpr int kDigits = 7;
    /// The day digit shows no more than this.
    static constexpr int kLargestDay = 9;
    static constexpr int kTouchPriority = 1;

    MovementFirstShowWindow();
    ~MovementFirstShowWindow() override;

    bool init(MovementEventObj* event);
    void onEnter() override;
    void onExit() override;

    /// Fills one digit node with the labels 0 to 9, the one of the value in sight.
    void addTimePic(engine::Node* node, float x, int value);
    /// Rolls a digit from its value to the new one.
    void onShowEffectOfTime(engine::Node* node, int& current, int value, float seconds);
    void onUpdate(float elapsed);
    void buttonClose(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// The seconds the clock counts: to the end while the event runs, to its start before, else 0.
    static int secondsLeft(const MovementEventObj& event, int now);
    /// The seven digits of a count of seconds: days, then hours, minutes and seconds as tens and units.
    static std::array<int, kDigits> digitsOf(int seconds);

    const std::array<int, kDigits>& getDigits() const { return m_values; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<MovementEventObj> m_event;
    SafeObject<engine::ScrollView> m_clock;
    std::array<engine::Node*, kDigits> m_digitNodes{};
    std::array<int, kDigits> m_values{};

    SafeObject<RVLabel> m_titleLvText;
    SafeObject<RVLabel> m_explainTitleText;
    SafeObject<RVLabel> m_explainText;
    SafeObject<RVLabel> m_rewardTitleText;
    SafeObject<RVLabel> m_mubiaoText;
    SafeObject<RVLabel> m_mubiaoExplainText;
    SafeObject<RVLabel> m_paimingText;
    SafeObject<RVLabel> m_paimingExplainText;
    SafeObject<RVLabel> m_gerenText;
    SafeObject<RVLabel> m_gerenExplainText;
    SafeObject<engine::Node> m_time_text;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::ControlButton> m_closeBtn;
};
