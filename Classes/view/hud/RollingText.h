// A strip that scrolls its text lines from right to left without end, and one line of it.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Array;
}
class CutNode;
class RVLabel;

/// One line of a `RollingText`: a label anchored at its bottom-left corner.
class RollRender : public engine::Node {
public:
    RollRender();
    ~RollRender() override;
    static constexpr float kFontSize = 20;

    static RollRender* create(const std::string& text, const engine::Color3B& colour);

    /// The drawn width of the line in points.
    int getW();
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }

private:
    bool initLine(const std::string& text, const engine::Color3B& colour);

    std::string m_text;
    engine::Color3B m_colour{};
    SafeObject<RVLabel> m_label;
};

/// Shows its lines one after the other inside a clipped strip. Lines that fit stay still; otherwise they move 2
/// points every 0.02 s and come round again, a new one joining 70 points behind the last.
class RollingText : public engine::Node {
public:
    ~RollingText() override = default;
    static constexpr float kStripHeight = 25;
    static constexpr float kStepSeconds = 0.02F;
    static constexpr float kStepPoints = 2;
    static constexpr float kLineGap = 5;
    static constexpr float kRejoinGap = 70;

    /// The array is kept, not copied. Null when the strip cannot be built.
    static RollingText* create(engine::Array* lines, int width, const engine::Color3B& colour);

    /// The colour of the lines made from now on.
    void setFontColor(const engine::Color3B& colour) { m_colour = colour; }
    /// One step of the strip.
    void enterFrame(float elapsed);

    void onEnter() override;
    void onExit() override;

    bool isRolling() const { return m_rolling; }
    engine::Node* getStrip() const;

private:
    bool initStrip(engine::Array* lines, int width, const engine::Color3B& colour);
    RollRender* makeLine(size_t index) const;
    void layOutFirst();
    void roll();

    CutNode* m_clip = nullptr;
    SafeObject<engine::Array> m_lines;
    int m_width = 0;
    size_t m_nextIndex = 0;
    bool m_rolling = false;
    engine::Color3B m_colour{};
};
