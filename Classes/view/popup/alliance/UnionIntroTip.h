// A speech bubble beside a point: a short text or one icon, fading out and in again without end.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;

/// The side of the point on which the bubble sits.
enum UnionIntroTip_Direction : int32_t {
    UnionIntroTip_Above = 0,
    UnionIntroTip_Below = 1,
    UnionIntroTip_Left = 2,
    UnionIntroTip_Right = 3,
};

/// Its user adds it, places it at the point it refers to, and starts the loop with `updateAnimationAndPlay`.
class UnionIntroTip : public engine::Node, public LayoutBinder {
public:
    UnionIntroTip();
    ~UnionIntroTip() override;
    static constexpr int kIconTag = 9;
    static constexpr float kInset = 30;
    static constexpr float kWrapMargin = 30;
    static constexpr float kWrappedPadHeight = 20;
    static constexpr float kFreePad = 45;
    static constexpr float kLabelRise = 11;
    static constexpr float kFadeSeconds = 0.3F;
    static inline const engine::Size kIconBubble{80, 70};
    static inline const engine::Vec2 kIconPlace{40, 43};

    /// A text tip; a width above 0 wraps the text at width - 30.
    static UnionIntroTip* createAutoAdjust(UnionIntroTip_Direction direction, const std::string& text, int width,
                                           int pointerOffset);
    /// A bubble of one icon, centred on the tip's origin.
    static UnionIntroTip* createIcon(const std::string& iconName);

    /// Replaces the text; a tip of `createAutoAdjust` fits its bubble to it.
    void setTextStr(const std::string& text);
    /// Starts a loop: visible for `shownSeconds`, faded out for `hiddenSeconds`.
    void updateAnimationAndPlay(int hiddenSeconds, int shownSeconds);
    void onExit() override;

    engine::Scale9Sprite* getBubble() const { return m_bubble; }
    engine::Sprite* getPointer() const { return m_pointer; }
    RVLabel* getLabel() const { return m_label; }

private:
    bool refreshAutoAdjust(UnionIntroTip_Direction direction, const std::string& text, int width, int pointerOffset);
    bool refreshIconTip(const std::string& iconName);
    void makeBubbleAndPointer();
    void autoAjustLayout();
    void playAnimationHandle();

    UnionIntroTip_Direction m_direction = UnionIntroTip_Above;
    std::string m_text;
    SafeObject<engine::Scale9Sprite> m_bubble;
    SafeObject<engine::Sprite> m_pointer;
    SafeObject<RVLabel> m_label;
    int m_hiddenSeconds = 0;
    int m_shownSeconds = 0;
    bool m_autoAdjust = false;
};
