// A small fire of particles that reacts to taps: a tap feeds it with a burst of sparks, or now and then puts it out.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

#include <cstdint>
#include <string_view>

class ParticleFireAnimation : public engine::Creatable<ParticleFireAnimation, engine::Node>,
                              public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 3;
    /// A tap this soon after the last one accepted is refused.
    static constexpr int64_t kDebounceMilliseconds = 200;
    static constexpr int kSystemsPerEffect = 4;
    static constexpr std::string_view kFireFormat = "UiFire_%d";
    static constexpr std::string_view kGrowBurst = "FireGrow";
    static constexpr std::string_view kFlickerBurst = "FireFlicker";

    ~ParticleFireAnimation() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getFire() const { return m_fire; }
    engine::Node* getSparks() const { return m_sparks; }
    engine::Scale9Sprite* getTouchArea() const { return m_touchArea; }
    bool isFirstTouch() const { return m_firstTouch; }

private:
    /// The four fire systems into the fire holder, scaled.
    void lightFire(float scale);
    static int64_t nowMilliseconds();

    SafeObject<engine::Node> m_fire;
    SafeObject<engine::Node> m_sparks;
    SafeObject<engine::Scale9Sprite> m_touchArea;
    /// Far enough back that the first tap is never refused.
    static constexpr int64_t kNoTouchYet = INT64_MIN / 2;

    int64_t m_lastTouch = kNoTouchYet;
    bool m_firstTouch = true;
};
