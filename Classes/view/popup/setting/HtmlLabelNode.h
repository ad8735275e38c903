// A multi-line text wrapped to a fixed width, with hard line breaks and underlined, touchable links written as
// <a href="address">text</a>.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class LabelTTF;
}

/// The invisible touch area over one underlined span; a tap opens the span's address outside the game.
class HtmlBGTouchLayer : public engine::Creatable<HtmlBGTouchLayer, engine::Layer> {
public:
    static constexpr int kTouchPriority = -3;
    /// How far a finger may move between down and up for a tap.
    static constexpr float kTapTolerance = 10;

    bool init(const engine::Size& size, const std::string& address);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::string& getAddress() const { return m_address; }
    /// Only web addresses leave the game; anything else the text names is ignored.
    static bool isOpenableAddress(const std::string& address);

private:
    std::string m_address;
    float m_width = 0;
    float m_height = 0;
    float m_startX = 0;
    float m_startY = 0;
};

class HtmlLabelNode : public engine::Creatable<HtmlLabelNode, engine::Layer> {
public:
    static constexpr const char* kUnderlineImage = "Mail_line_text.png";

    /// Stores the text without laying it out; `setText` does that.
    bool init(const std::string& text, int fontSize, float width);

    /// Throws the previous layout away and lays the text out again.
    void setText(const std::string& text);
    /// (width, height of the laid-out text).
    engine::Size getContentSizeOfText() const { return engine::Size(m_width, m_totalHeight); }
    /// The size of one label of the text in the node's style; an empty text or a lone line break measures one
    /// line's height and no width.
    engine::Size getLabelDimension(const char* text) const;

    void showLabel();
    void showHtmlLabelLine();
    void addUnderLine(int line, float x, float width, float height);

    const std::vector<std::string>& getSourceLines() const { return m_sourceLines; }
    const std::vector<std::string>& getDisplayLines() const { return m_displayLines; }
    engine::Node* getContainer() const { return m_container.getObject(); }
    const std::string& getText() const { return m_text; }
    float getWidth() const { return m_width; }

private:
    engine::LabelTTF* makeLabel(const std::string& text) const;
    void splitLines();

    float m_width = 0;
    float m_totalHeight = 0;
    std::string m_text;
    int m_fontSize = 0;
    std::string m_currentAddress;
    SafeObject<engine::Node> m_container;
    std::vector<std::string> m_sourceLines;
    std::vector<std::string> m_displayLines;
};
