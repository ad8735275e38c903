// A band of light that sweeps across a button, pauses and sweeps again, to draw the eye to an offer.
#pragma once

#include "Ext/GUI/CutNode.h"
#include "Ext/SafeObject.h"

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

class ButtonLightEffect : public engine::Creatable<ButtonLightEffect, engine::Node> {
public:
    /// The band moves this many points a second over twice the bound's width.
    static constexpr float kSweepPointsPerSecond = 400;
    /// The sweep spares this much of the button's width.
    static constexpr float kBoundInset = 20;
    /// The style with the narrow band at its own size.
    static constexpr int kNarrowStyle = 1;

    ~ButtonLightEffect() override;
    /// `size` is the button's; with `startAtOnce` clear the first sweep waits `pause` seconds (never, for 0).
    virtual bool init(const engine::Size& size, const engine::Color3B& color, bool startAtOnce, float pause, int style);
    virtual const engine::Color3B& getEffColor() const { return m_color; }
    virtual void setEffColor(const engine::Color3B& color);
    virtual const engine::Size& getEffBound() const { return m_bound; }
    /// Takes effect from the next restart; the clip keeps its size.
    virtual void setEffBound(const engine::Size& bound) { m_bound = bound; }

    /// One sweep, the pause, then again from the left.
    void playEffect();
    /// Stops the band where it is.
    void stopEffect();
    void setBlendFunc(const engine::BlendFunc& blend);

    engine::Sprite* getSweepSprite() const { return m_sprite; }
    CutNode* getClip() const { return m_clip; }
    float getSweepSeconds() const { return m_sweepSeconds; }

private:
    void restart();
    engine::Vec2 startPoint() const;

    engine::Color3B m_color{255, 255, 255};
    engine::Size m_bound;
    SafeObject<engine::Sprite> m_sprite;
    SafeObject<CutNode> m_clip;
    float m_pause = 0;
    float m_sweepSeconds = 0;
};
