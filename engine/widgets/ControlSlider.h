// A horizontal slider: a track, a progress bar that follows the value and a thumb to drag.
#pragma once

#include "engine/widgets/Control.h"

namespace engine {

class Sprite;

/// The value runs from the minimum at the left end to the maximum at the right, kept inside the allowed range. Every
/// change of the value, by touch or by code, sends ValueChanged at once.
class ControlSlider : public Creatable<ControlSlider, Control> {
public:
    ControlSlider();
    ~ControlSlider() override;
    using Control::init;
    /// The background sets the slider's size; the progress grows from its left end; the thumb rides on its middle.
    bool init(Sprite* background, Sprite* progress, Sprite* thumb);

    virtual void setValue(float value);
    float getValue() const { return m_value; }
    virtual void setMinimumValue(float value);
    float getMinimumValue() const { return m_minimumValue; }
    virtual void setMaximumValue(float value);
    float getMaximumValue() const { return m_maximumValue; }
    /// The range a touch may set, inside the minimum and maximum.
    void setMinimumAllowedValue(float value);
    float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    void setMaximumAllowedValue(float value);
    float getMaximumAllowedValue() const { return m_maximumAllowedValue; }
    /// Keeps the thumb this many points inside each end of the track.
    void setLimitMoveValue(float inset);
    float getLimitMoveValue() const { return m_limitMoveValue; }
    /// The thumb's vertical anchor on the track's middle line: 0.5 centres it, more sets it lower.
    void setCursorAnchor(float anchorY);
    float getCursorAnchor() const;

    Sprite* getBackgroundSprite() const { return m_background.get(); }
    Sprite* getProgressSprite() const { return m_progress.get(); }
    Sprite* getThumbSprite() const { return m_thumb.get(); }

    void setEnabled(bool enabled) override;
    bool isTouchInside(Touch* touch) const override;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;

protected:
    /// The touch in the slider's space, with x kept on the track.
    Vec2 locationFromTouch(Touch* touch) const;
    float valueForLocation(Vec2 location) const;
    /// Tracking: began selects the thumb and jumps to the location, moved follows, ended settles.
    void sliderBegan(Vec2 location);
    void sliderMoved(Vec2 location);
    void sliderEnded(Vec2 location);
    /// Where the value lies between the minimum and the maximum, 0 to 1.
    float getPercent() const;

private:
    RefPtr<Sprite> m_background;
    RefPtr<Sprite> m_progress;
    RefPtr<Sprite> m_thumb;
    /// The whole progress picture; the bar shows its left part.
    Rect m_progressRect;
    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 1;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 1;
    float m_limitMoveValue = 0;
};

} // namespace engine
