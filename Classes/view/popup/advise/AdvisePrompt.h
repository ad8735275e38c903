// The advisor's speech bubble on the HUD: the pushed advice texts, one at a time.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

namespace engine {
class Scale9Sprite;
}
class RVLabel;

/// Takes one advice id from the advisor's queue at a time, shows its text for ten seconds and waits five before
/// the next. It counts only while it and every node above it are visible; touches pass through it.
class AdvisePrompt : public engine::Creatable<AdvisePrompt, RvAnimNode>, public engine::TouchDelegate {
public:
    AdvisePrompt();
    ~AdvisePrompt() override;
    static constexpr int kShowSeconds = 10;
    static constexpr int kPauseSeconds = 5;
    static constexpr float kTickSeconds = 1.0F;
    static constexpr float kFadeInDelay = 1.0F;
    static constexpr float kFadeSeconds = 0.2F;
    static constexpr int kTouchPriority = 3;

    bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    void showOneAdvise(int contentId);
    void hideCurrentAdvise();
    /// The bubble and every node above it are visible.
    bool isReallyVisible() const;
    /// The once-a-second step.
    void tick(float elapsed);

    bool isShowing() const { return m_showing; }
    RVLabel* getContent() const { return m_adviseContent; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_adviseContent;
    SafeObject<engine::Scale9Sprite> m_adviseBubble;
    bool m_showing = false;
    int m_shownSeconds = 0;
    int m_hiddenSeconds = kPauseSeconds;
};
