// A short text that rises or sinks, may grow, fades and removes itself: resource changes and fly-up tips.
#pragma once

#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <string>
#include <string_view>

class RVLabel;

/// How a floating text moves.
enum FlyingTypeEnum : int {
    /// Moves by the move-by offset over the duration, then fades.
    kFlyingMove = 0,
    /// The same while growing by the action scale.
    kFlyingMoveAndGrow = 1,
    /// Rises 30 points in the bordered bitmap font.
    kFlyingRiseBordered = 2,
    /// Sinks 30 points.
    kFlyingSink = 3,
    /// Sinks 30 points in the bordered bitmap font.
    kFlyingSinkBordered = 4,
};

class FloatLabelText : public engine::Sprite {
public:
    ~FloatLabelText() override = default;
    static constexpr int kDefaultFontSize = 32;

    /// A node showing the text, in red until a colour is set; autoreleased.
    static FloatLabelText* create(std::string_view text, int fontSize);
    /// An empty node; null when the sprite cannot be made.
    static FloatLabelText* create();
    /// A node showing the number, with "+" before a positive one when `sign` is set.
    static FloatLabelText* create(int number, bool sign);

    bool init();
    /// Shows the text: a new label the first time, the same label with a new text afterwards.
    bool init_with_string(std::string_view text);
    void set_cur_value_str(std::string_view text) { init_with_string(text); }
    /// Runs the animation of the floating type once; the node removes itself at its end.
    void start_animation();
    void removeObject();

    /// Formats printf style into `target`, whatever the length.
    template <class... Args>
    static void string_f(std::string& target, std::string_view format, const Args&... args)
    {
        target = fmt::sprintf(format, args...);
    }

    /// The colour of the text.
    void setColor(const engine::Color3B& color) override;

    virtual float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }
    virtual float getActionScale() const { return m_actionScale; }
    virtual void setActionScale(float scale) { m_actionScale = scale; }
    virtual float getFadeOut() const { return m_fadeOut; }
    virtual void setFadeOut(float fadeOut) { m_fadeOut = fadeOut; }
    virtual float getDelay() const { return m_delay; }
    virtual void setDelay(float delay) { m_delay = delay; }
    virtual const engine::Vec2& getMoveByPos() const { return m_moveByPos; }
    virtual void setMoveByPos(const engine::Vec2& offset) { m_moveByPos = offset; }
    virtual FlyingTypeEnum getFloatingType() const { return m_floatingType; }
    virtual void setFloatingType(FlyingTypeEnum type) { m_floatingType = type; }

    RVLabel* getLabel() const { return m_label; }

private:
    int m_fontSize = kDefaultFontSize;
    RVLabel* m_label = nullptr;
    float m_duration = 0.5F;
    float m_actionScale = 1.8F;
    float m_fadeOut = 0.8F;
    float m_delay = 0.5F;
    engine::Vec2 m_moveByPos{0, 30};
    FlyingTypeEnum m_floatingType = kFlyingMove;
};
