// A black screen with one line of the tutorial's story; a tap fades it out and ends the line. Two lines also start
// and end the scripted attack on the city.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <string>

namespace engine {
class LabelTTF;
}

class BlackStoryWindow : public engine::Creatable<BlackStoryWindow, BasePopWindow> {
public:
    static constexpr float kFadeInSeconds = 0.5F;
    static constexpr float kFadeOutSeconds = 0.5F;
    static constexpr float kLabelDelaySeconds = 0.3F;
    static constexpr float kLabelRiseSeconds = 0.3F;
    static constexpr float kLabelRise = 30;
    static constexpr float kFontSize = 24;
    static constexpr float kWrapWidth = 500;
    /// The line after which the attack on the city shows, and the line that takes it away.
    static constexpr const char* kAttackStartKey = "251009";
    static constexpr const char* kAttackEndKey = "251011";
    static constexpr int kAttackZOrder = 99999;
    static constexpr int kAttackTag = 99999;

    virtual bool init(const std::string& storyKey);

    engine::LabelTTF* getStoryLabel() const { return m_storyLabel; }

private:
    void close(std::string storyKey);

    engine::LabelTTF* m_storyLabel = nullptr;
};
