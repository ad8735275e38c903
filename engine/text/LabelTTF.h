// The system-font label: text shaped and drawn by the platform's fonts into a texture, with wrapping, alignment,
// stroke and shadow, and the colour, underline and link tags of TextMarkup.h. Links are touchable while the label
// runs. A label is drawn again only when something that changes its pixels changes.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontDefinition.h"
#include "engine/text/LabelProtocol.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/TextRenderer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CallFunc;

class LabelTTF : public Creatable<LabelTTF, Sprite>, public TouchDelegate, public LabelProtocol {
public:
    /// Receives the tapped link's index as an `Integer`.
    using LinkCallback = std::function<void(Ref* linkIndex)>;
    static constexpr float kDefaultFontSize = 12;
    static constexpr int kDefaultLinkTouchPriority = -3;
    /// A finger that moves further than this between down and up is a drag, not a tap on a link.
    static constexpr float kLinkTapTolerance = 10;

    LabelTTF();
    ~LabelTTF() override;

    /// Empty, in the default family at the default size.
    bool init();
    bool init(std::string_view text, const std::string& fontName, float fontSize);
    bool init(std::string_view text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment alignment, TextVAlignment vertAlignment = TextVAlignment::Top);
    bool init(std::string_view text, const FontDefinition& definition);
    virtual bool initWithString(std::string_view text, const std::string& fontName, float fontSize,
                                const Size& dimensions, TextHAlignment alignment, TextVAlignment vertAlignment);

    void setString(std::string_view text) override;
    /// A null text counts as empty.
    void setString(const char* text) { setString(std::string_view(text ? text : "")); }
    const std::string& getString() const override { return m_string; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_font.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_font.fontSize; }
    /// (0, 0): one line as long as the text. A width wraps; a height fixes the box.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_font.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_font.alignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_font.vertAlignment; }

    /// Takes the whole definition; with `update` false the text is drawn only by the next change that draws it.
    void setTextDefinition(const FontDefinition& definition, bool update = true);
    const FontDefinition& getTextDefinition() const { return m_font; }
    void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
    void disableShadow(bool update = true);
    void enableStroke(const Color3B& color, float size, bool update = true);
    void disableStroke(bool update = true);
    /// The colour of text outside colour tags, drawn into the texture (the node colour tints on top of it).
    void setFontFillColor(const Color3B& color, bool update = true);

    // Links, numbered in the order they appear in the text.
    size_t getLinkCount() const { return m_marked.links.size(); }
    /// The areas of the links in the label's space.
    const std::vector<LinkArea>& getLinkAreas() const { return m_rendered.links; }
    /// The link under a point of the label's space, or -1.
    int linkAt(const Vec2& point) const;
    /// Runs when the link of that index is tapped, before the link target; an empty function clears it.
    void setLinkCallback(size_t index, LinkCallback callback);
    /// An action run (by hand) when any link is tapped; null clears it. Retained.
    void setLinkTarget(CallFunc* action);
    CallFunc* getLinkTarget() const { return m_linkTarget.get(); }
    /// What a tap on a link does: its callback, then the link target. Answers whether anything ran.
    bool activateLink(int index);
    void setLinkTouchPriority(int priority);
    int getLinkTouchPriority() const { return m_linkTouchPriority; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;

    /// How often this label's pixels have been drawn into its texture.
    uint64_t getRenderCount() const { return m_renderCount; }

    /// Forgets the textures that labels share; they belong to the GL context that is going away.
    static void clearTextureCache();

private:
    /// Lays the text out again and sizes the label; the pixels follow at the next draw. A text that another label
    /// drew alike lately takes that label's texture instead, neither shaped nor drawn again.
    void updateTexture();
    TextRenderRequest renderRequest() const;
    void rasterize();
    void setPressedLink(int link);
    void updateTouchRegistration();
    /// Colour tags are drawn as given: the node colour then goes into the texture instead of tinting it.
    bool bakesColor() const { return m_marked.hasColor(); }

    std::string m_string;
    MarkedText m_marked;
    FontDefinition m_font;
    std::unique_ptr<TextLayout> m_layout;
    /// The layout's metrics; never holds pixels.
    RenderedText m_rendered;
    RefPtr<Texture2D> m_textTexture;
    float m_renderScale = 1;
    Color3B m_bakedColor = colors::kWhite;
    bool m_needsRender = true;
    bool m_rasterPending = false;
    /// What the pixels of an unpressed label depend on; names its texture among those that labels share.
    std::string m_cacheKey;
    int m_pressedLink = -1;
    Vec2 m_touchStart;
    std::vector<LinkCallback> m_linkCallbacks;
    RefPtr<CallFunc> m_linkTarget;
    int m_linkTouchPriority = kDefaultLinkTouchPriority;
    bool m_touchRegistered = false;
    uint64_t m_renderCount = 0;
    std::array<Quad, 1> m_quad{};
};

} // namespace engine
