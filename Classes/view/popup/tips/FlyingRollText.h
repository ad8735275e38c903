// One line of text, optionally led by an icon, scrolling through a clipped window a number of times or for ever;
// right to left, or left to right in Arabic.
#pragma once

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/SafeObject.h"

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <string>

class FlyingRollText : public engine::Node {
public:
    /// The room an icon takes at the text's left, whatever its own width.
    static constexpr float kIconWidth = 80;
    static constexpr float kIconDrop = -4;

    /// `passes` 0 scrolls for ever; otherwise the text leaves its parent after the last pass.
    static FlyingRollText* create(const std::string& text, float windowWidth, float fontSize,
                                  const engine::Color3B& color, float speed, int passes, const std::string& iconName);

    FlyingRollText(std::string text, float windowWidth, float fontSize, const engine::Color3B& color, float speed,
                   int passes, std::string iconName);
    ~FlyingRollText() override;
    virtual bool init();

    void rollText();
    /// Seconds all the passes take; 0 for a text without end.
    float getRollingTime() const;
    /// The end of one pass.
    void stopAction();

    const engine::Size& getTextSize() const { return m_textSize; }
    engine::Node* getStrip() const { return m_strip; }
    RVLabelTTF* getLabel() const { return m_label; }
    int getPassesDone() const { return m_passesDone; }

private:
    float passSeconds() const;

    float m_windowWidth = 0;
    std::string m_text;
    float m_fontSize = 0;
    int m_passes = 1;
    engine::Color3B m_color;
    std::string m_iconName;
    float m_speed = 1;
    int m_passesDone = 0;
    engine::Size m_textSize;
    SafeObject<CutNode> m_clip;
    SafeObject<RVLabelTTF> m_label;
    SafeObject<engine::Node> m_strip;
};
