// The one text label of the game: a node that holds one child label, chosen when it is made by the font mode of the
// player's language, and forwards every text, font, colour, opacity and scale operation to it.
#pragma once

#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVLabelTTF.h"

#include "engine/layout/NodeLoader.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelProtocol.h"

#include <fmt/printf.h>

#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Texture2D;
}

/// The child is a bitmap-font label in bitmap mode, else a system-font label in the language's font (kept in the
/// rich slot for right-to-left scripts). The facade's own content size stays zero, its scale 1 and its anchor at
/// its origin; position, visibility, z-order, tags and actions are its own and carry the child along.
class RVLabel : public engine::Node, public engine::LabelProtocol {
public:
    static constexpr float kDefaultFontSize = 24;
    static constexpr std::string_view kDefaultFontFile = "Font/RV_B.fnt";
    /// The longest text that the formatting `setString` produces; the rest is cut.
    static constexpr size_t kMaxFormattedLength = 1'023'999;

    // --- font mode, process-wide --------------------------------------------------------------------------------

    static inline bool rv_useBMFont = true;
    static inline bool rv_useRichFont = false;
    /// Sets both modes from the current language; the loading scene calls it before it makes any label.
    static void initFont();
    /// No language draws with bitmap fonts.
    static bool canBeSupportedWithBmpFont(const std::string& languageCode);
    /// Arabic draws in the rich slot.
    static bool canUseRich(const std::string& languageCode);
    static void enableBmFont(bool enabled) { rv_useBMFont = enabled; }
    static void enableRichFont(bool enabled) { rv_useRichFont = enabled; }

    // --- creation (null when the child cannot be made) ----------------------------------------------------------

    static RVLabel* create(std::string_view text, const std::string& fntFile, float width,
                           engine::TextHAlignment alignment, const engine::Vec2& imageOffset);
    static RVLabel* create(std::string_view text, const std::string& fntFile);
    static RVLabel* create(std::string_view text, float fontSize);
    static RVLabel* create(std::string_view text);
    static RVLabel* create();
    static RVLabel* create(std::string_view text, float fontSize, const engine::Size& dimensions,
                           engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment);
    static RVLabel* create(std::string_view text, const std::string& fntFile, float fontSize,
                           const engine::Size& dimensions, engine::TextHAlignment alignment);
    static RVLabel* create(std::string_view text, const std::string& fntFile, float width,
                           engine::TextHAlignment alignment);
    /// The font file is not used.
    static RVLabel* create(std::string_view text, const std::string& fntFile, float fontSize);
    static RVLabel* create(std::string_view text, float fontSize, engine::TextHAlignment alignment);

    /// The child's own initialiser.
    virtual bool init();

    // --- text -----------------------------------------------------------------------------------------------------

    void setString(std::string_view text) override;
    /// With `formatted` false the format is shown as it stands; with true the arguments are put into it, printf
    /// style (`%d`, `%s`), and the result is cut at `kMaxFormattedLength` bytes.
    template <class... Args>
    void setString(std::string_view format, bool formatted, const Args&... args)
    {
        if (!formatted) {
            setString(format);
            return;
        }
        std::string text = fmt::sprintf(format, args...);
        if (text.size() > kMaxFormattedLength) {
            text.resize(kMaxFormattedLength);
        }
        setString(text);
    }
    const std::string& getString() const override;

    // --- font -----------------------------------------------------------------------------------------------------

    void setFontSize(float size);
    float getFontSize() const;
    const std::string& getFontName() const;
    void setAlignment(engine::TextHAlignment alignment);
    void setHorizontalAlignment(engine::TextHAlignment alignment);
    void setVerticalAlignment(engine::TextVAlignment alignment);
    /// A bitmap child wraps at the width times the label's horizontal scale; the others take the box as it is.
    void setDimensions(const engine::Size& dimensions);
    void enableStroke(const engine::Color3B& color, float size, bool update);
    /// Changes the font file of a bitmap child; system-font children keep the language's font.
    void setFntFile(const std::string& fntFile);
    engine::Texture2D* getTexture() const;
    /// Squeezes the label horizontally when its text is wider than `maxWidth`; a narrower text keeps its scale.
    void setMaxScaleXByWidth(float maxWidth);
    /// The child's own scale (the bitmap child's includes its size factor).
    float getOriginScaleX() const;
    float getOriginScaleY() const;
    /// The size of the child's box; (0, 0) in the rich slot.
    engine::Size getTFSize() const;
    /// The child that draws.
    engine::Node* getFontControl() const { return activeNode(); }

    // --- geometry, forwarded to the child --------------------------------------------------------------------------

    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY);
    float getScaleX() const override;
    float getScaleY() const override;
    float getScale() const override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    /// The child's content size. Through a node of the engine (or a const label) the facade's own, zero size shows.
    const engine::Size& getContentSize();
    using Node::getContentSize;
    /// The child's box, in the label's own space, so that hit tests see the text.
    engine::Rect boundingBox() const override;
    /// The label itself: hit tests convert a touch into the label's own space.
    engine::Node* getParent() const override;

    // --- colour and opacity, forwarded to the child ------------------------------------------------------------------

    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override;
    virtual const engine::Color3B& getDisplayedColor() const;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    virtual uint8_t getDisplayedOpacity() const;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const;
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const;

    RVLabelBMFont* getBitmapChild() const { return m_bitmap; }
    RVLabelTTF* getPlainChild() const { return m_plain; }
    RVLabelTTF* getRichChild() const { return m_rich; }

private:
    /// Makes the facade and its child; the core of every creation form.
    static RVLabel* make(std::string_view text, const std::string& fntFile, float width,
                         engine::TextHAlignment alignment, const engine::Vec2& imageOffset);
    RVLabelTTF* systemChild() const;
    engine::Node* activeNode() const;
    bool inRichSlot() const { return m_bitmap == nullptr && systemChild() == m_rich; }

    /// Calls `f` with the active child as its own type.
    template <class F>
    decltype(auto) withChild(F&& f) const
    {
        if (m_bitmap) {
            return std::forward<F>(f)(*m_bitmap);
        }
        return std::forward<F>(f)(*systemChild());
    }

    RVLabelBMFont* m_bitmap = nullptr;
    RVLabelTTF* m_plain = nullptr;
    RVLabelTTF* m_rich = nullptr;
};

/// Makes `RVLabel` nodes: "color", "opacity", "fontSize", "horizontalAlignment" and "dimensions" apply; the file's
/// "string", "fontName", "verticalAlignment" and "blendFunc" are taken and ignored, since windows set every text
/// from language keys in the language's font. The layout measures and places the label by its text.
class RVLabelLoader : public engine::NodeLoader {
public:
    static RVLabelLoader* loader();

    std::optional<engine::PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                          const engine::PropertyValue& value, engine::LayoutReader& reader) override;
    engine::Size getLayoutContentSize(engine::Node* node) const override;
    void onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize) override;

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;
};
