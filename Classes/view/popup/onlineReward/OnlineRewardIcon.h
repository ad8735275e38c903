// The HUD's entry to the online-time reward: a count-down, then a badge and the collect label.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class RVLabel;
class RVLabelTTF;

/// Hidden while there is no reward to wait for. A tap on `m_touchNode` while no window is open shows the online
/// reward window.
class OnlineRewardIcon : public engine::Creatable<OnlineRewardIcon, engine::Node>,
                         public LayoutBinder,
                         public engine::TouchDelegate {
public:
    OnlineRewardIcon();
    ~OnlineRewardIcon() override;
    static constexpr int kTouchPriority = 0;
    /// The query of the current reward.
    static constexpr int32_t kQueryId = -1;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void update(float elapsed) override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void showOnlineRewardIcon(engine::Ref* object);

    bool isRunning() const { return m_running; }
    RVLabel* getNameText() const { return m_nameTxt; }
    engine::Sprite* getBadge() const { return m_TimeTipsBg; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void startRunning();

    SafeObject<engine::Sprite> m_TimeTipsBg;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabelTTF> m_TimeTipsNum;
    bool m_touchStarted = false;
    bool m_running = false;
};
