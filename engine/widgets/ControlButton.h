// A push button: a nine-slice background and a title for each state, sized to its title or to a preferred size.
#pragma once

#include "engine/widgets/Control.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LabelTTF;
class Scale9Sprite;
class SpriteFrame;
class String;

/// Each state may have its own title text, title colour, title label and background; a state without one shows the
/// normal state's. The title label is any node that is also a `LabelProtocol` (a `LabelTTF`, a `LabelBMFont`, or a
/// label of the program's own). With no preferred size the background fits the title plus the margins; with one the
/// background takes it, a zero side following the title. A touch that begins on the button highlights it (and
/// zooms it, when asked), and a lift on it sends TouchUpInside.
class ControlButton : public Creatable<ControlButton, Control> {
public:
    static constexpr float kDefaultMarginH = 24;
    static constexpr float kDefaultMarginV = 12;
    static constexpr float kDefaultTitleFontSize = 12;
    /// The scale a zooming button grows to while it is pressed, and how long it takes.
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kZoomDuration = 0.05f;

    ControlButton();
    ~ControlButton() override;

    /// An empty title in the default font over an empty background.
    bool init();
    /// An empty title over the background.
    bool init(Scale9Sprite* background);
    /// The label's text becomes the normal state's title; the background fits it. False without a label that is a
    /// `LabelProtocol`, or without a background.
    bool init(Node* label, Scale9Sprite* background);
    /// A system-font title over an empty background.
    bool init(std::string_view title, const std::string& fontName, float fontSize);

    // Per-state looks.
    void setTitleForState(std::string_view title, ControlState state);
    void setTitleForState(const String* title, ControlState state);
    /// The state's own title, else the normal state's.
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const Color3B& color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    /// The label becomes a child of the button; the one it replaces leaves. Null removes the state's own label.
    void setTitleLabelForState(Node* label, ControlState state);
    Node* getTitleLabelForState(ControlState state) const;
    /// Gives the state a system-font label in that font when its label is not one already.
    void setTitleTTFForState(const std::string& fontName, ControlState state);
    std::string getTitleTTFForState(ControlState state) const;
    /// Sets the font size of the state's system-font label (making one when it has none).
    void setTitleTTFSizeForState(float size, ControlState state);
    /// 0 when the state's label is not a system-font label.
    float getTitleTTFSizeForState(ControlState state) const;
    /// The sprite becomes a child of the button; the one it replaces leaves. Null removes the state's own.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    /// A new nine-slice sprite of the frame, as the state's background.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;

    /// What the current state shows.
    Node* getTitleLabel() const { return m_titleLabel.get(); }
    Scale9Sprite* getBackgroundSprite() const { return m_backgroundSprite.get(); }
    /// The current title text.
    const std::string& getCurrentTitle() const { return m_currentTitle; }
    Color3B getCurrentTitleColor() const { return m_currentTitleColor; }

    /// A zero size lets the background fit the title again.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    /// Whether the background follows the title's size (plus the margins) rather than the preferred size.
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return m_adjustBackgroundImage; }
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return m_marginH; }
    float getVerticalMargin() const { return m_marginV; }
    /// Where the title's anchor point lies, as a share of the button's size ((0.5, 0.5): centred).
    void setLabelAnchorPoint(const Vec2& anchor);
    const Vec2& getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    /// Puts the title's centre at a point of the button's space and keeps it there through every later layout.
    void setTitlePosition(const Vec2& position);
    /// Grow while pressed.
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    bool isPushed() const { return m_pushed; }

    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;

protected:
    static constexpr size_t kStateCount = 4;
    static size_t indexOf(ControlState state);
    /// The tag of the zoom action, so that a new press replaces the last one.
    static constexpr int kZoomActionTag = 0xC0B7;

    struct StateLook {
        std::optional<std::string> title;
        std::optional<Color3B> titleColor;
        RefPtr<Node> titleLabel;
        RefPtr<Scale9Sprite> background;
    };
    const StateLook& look(ControlState state) const { return m_looks[indexOf(state)]; }

private:
    /// The state's own label when it is a system-font label; otherwise a new one in its place.
    LabelTTF* ensureTTFLabel(ControlState state);
    /// Whether a state other than `except` shows this node.
    bool usedByOtherState(const Node* node, size_t except) const;

    std::array<StateLook, kStateCount> m_looks;
    RefPtr<Node> m_titleLabel;
    RefPtr<Scale9Sprite> m_backgroundSprite;
    std::string m_currentTitle;
    Color3B m_currentTitleColor = colors::kWhite;
    Size m_preferredSize;
    bool m_adjustBackgroundImage = true;
    float m_marginH = kDefaultMarginH;
    float m_marginV = kDefaultMarginV;
    Vec2 m_labelAnchorPoint{0.5f, 0.5f};
    std::optional<Vec2> m_titlePosition;
    bool m_zoomOnTouchDown = false;
    bool m_pushed = false;
    bool m_inited = false;
};

} // namespace engine
