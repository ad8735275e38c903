// A tuning panel for the colour filter: a picture through the filter, a reference picture, and six sliders for
// the filter's tint and its brightness, contrast and saturation.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
enum class ControlEvent : uint32_t;
}
class SliderBar;

class RGBTest : public engine::Node {
public:
    static constexpr int kRows = 6;
    /// Slider rows lie this far apart, downwards.
    static constexpr float kRowStep = 60;
    /// A row's value label has the row's tag plus this.
    static constexpr int kValueLabelTagOffset = 10;

    static RGBTest* create(const std::string& pictureName, const std::string& referenceName);

    RGBTest(std::string pictureName, std::string referenceName);
    ~RGBTest() override;
    virtual bool init();

    /// The value that a slider position stands for in that row.
    static float getVaue(float position, float row);
    /// 0 for no slider.
    static float getValueByType(SliderBar* slider);
    void refreshView();
    void valueChange(engine::Ref* sender, engine::ControlEvent event);

    float getHue() const { return m_hue; }
    float getTintSaturation() const { return m_tintSaturation; }
    float getTintBrightness() const { return m_tintBrightness; }
    float getBrightness() const { return m_brightness; }
    float getContrast() const { return m_contrast; }
    float getSaturation() const { return m_saturation; }
    engine::Node* getPreviewNode() const { return m_previewNode; }
    engine::Node* getSliderNode() const { return m_sliderNode; }

private:
    float m_hue = 0;
    float m_tintSaturation = 1;
    float m_tintBrightness = 1;
    float m_brightness = 0;
    float m_contrast = 1;
    float m_saturation = 1;
    std::string m_pictureName;
    std::string m_referenceName;
    SafeObject<engine::Node> m_previewNode;
    SafeObject<engine::Node> m_referenceNode;
    SafeObject<engine::Node> m_sliderNode;
};
