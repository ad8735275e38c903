// The system announcement bar: it opens from a flat line, scrolls its message once and folds again, at fixed
// moments of a count-down, until its target time has passed.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/actions/Action.h"
#include "engine/input/TouchDelegate.h"

#include <string>

/// What a bar announces.
enum FlyHintType : int {
    kFlyHintCountdown = 0,
    kFlyHintNotice = 1,
    kFlyHintChatNotice = 3,
};

class FlyingSystemHint : public RvAnimNode, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "FlySystemUpdateHint";
    /// Every bar on the screen leaves when this is posted.
    static constexpr std::string_view kRemoveNotice = "remove_hint";
    static constexpr float kWindowWidth = 320;
    static constexpr float kFontSize = 24;
    static constexpr engine::Color3B kTextColor{245, 233, 215};
    static constexpr float kSpeed = 60;
    static constexpr int kTouchPriority = 1;
    /// The opening and the folding together.
    static constexpr float kOpenSeconds = 0.2F;
    static constexpr float kFoldSeconds = 0.4F;

    /// `targetMilliseconds` is the server's time of the announced moment.
    static FlyingSystemHint* create(double targetMilliseconds, bool showNow, const std::string& text, FlyHintType type,
                                    const std::string& iconName);

    FlyingSystemHint(double targetMilliseconds, bool showNow, std::string text, FlyHintType type, std::string iconName);
    ~FlyingSystemHint() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void loop(float elapsed);
    void rollText();
    /// Seconds one announcement lasts.
    float getRollTime() const { return m_rollingTime + kOpenSeconds + kFoldSeconds; }
    void removeSelf(engine::Ref* object);
    void showUIQuestNode() {}
    void hideUIQuestNode() {}
    void showInNativeUI(float elapsed) {}

    /// The bar takes no touch: taps on it reach what lies below.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getSecondsLeft() const { return m_secondsLeft; }
    float getRollingTime() const { return m_rollingTime; }
    const std::string& getText() const { return m_text; }
    engine::Node* getContainer() const { return m_container; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void announce();

    double m_targetTime = 0;
    int m_secondsLeft = 0;
    float m_rollingTime = 0;
    bool m_showNow = false;
    SafeObject<engine::Action> m_announcement;
    std::string m_iconName;
    std::string m_text;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_container;
    FlyHintType m_type = kFlyHintCountdown;
};
