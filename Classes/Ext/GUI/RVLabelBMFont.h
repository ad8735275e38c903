// The game's label over a bitmap font file, with the font size and origin scale of the system-font label: a size is
// reached by scaling the font file's glyphs by size / 30, apart from the scale the caller asks for.
#pragma once

#include "engine/layout/NodeLoader.h"
#include "engine/text/LabelBMFont.h"

#include <string>
#include <string_view>

class RVLabelBMFont : public engine::LabelBMFont {
public:
    /// The size at which a font file draws at its own scale.
    static constexpr float kNativeFontSize = 30;
    static constexpr float kDefaultFontSize = 24;
    static constexpr std::string_view kDefaultFontFile = "Font/RV_B.fnt";

    /// Every form but the first sets the font size, which makes the size scale apply.
    static RVLabelBMFont* create(std::string_view text, const std::string& fntFile, float width,
                                 engine::TextHAlignment alignment, const engine::Vec2& imageOffset);
    static RVLabelBMFont* create(std::string_view text, const std::string& fntFile);
    static RVLabelBMFont* create(std::string_view text, float fontSize);
    static RVLabelBMFont* create(std::string_view text);
    static RVLabelBMFont* create();
    static RVLabelBMFont* create(std::string_view text, float fontSize, const engine::Size& dimensions,
                                 engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment);
    static RVLabelBMFont* create(std::string_view text, const std::string& fntFile, float width,
                                 engine::TextHAlignment alignment);
    /// The font file is not used.
    static RVLabelBMFont* create(std::string_view text, const std::string& fntFile, float fontSize);
    static RVLabelBMFont* create(std::string_view text, float fontSize, engine::TextHAlignment alignment);

    /// The empty text in the default font file.
    virtual bool init();

    virtual void setFontSize(float size);
    virtual float getFontSize() const { return m_fontSize; }
    virtual const std::string& getFontName() const { return m_fontName; }

    // The caller's scale; the node's own scale also holds the size factor.
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY);
    float getScale() const override { return m_callerScaleX; }
    float getScaleX() const override { return m_callerScaleX; }
    float getScaleY() const override { return m_callerScaleY; }
    /// The node's own scale, size factor included.
    virtual float getOriginScaleX() const { return Node::getScaleX(); }
    virtual float getOriginScaleY() const { return Node::getScaleY(); }

    /// The line width; the height is not used.
    virtual void setDimensions(const engine::Size& dimensions) { setWidth(dimensions.width); }
    virtual void setHorizontalAlignment(engine::TextHAlignment alignment) { setAlignment(alignment); }
    /// Bitmap text has no vertical alignment.
    virtual void setVerticalAlignment(engine::TextVAlignment) {}
    /// Nor a stroke.
    virtual void enableStroke(const engine::Color3B&, float, bool) {}
    /// The new font's texture is filtered smoothly.
    void setFntFile(const std::string& fntFile) override;

private:
    /// The core of the creation forms: a fresh label, initialised with size 24, scales 1 and the name "Arial".
    bool initCore(std::string_view text, const std::string& fntFile, float width, engine::TextHAlignment alignment,
                  const engine::Vec2& imageOffset);
    void applyScale();
    void smoothTexture();

    float m_fontSize = 0;
    std::string m_fontName;
    float m_callerScaleX = 0;
    float m_callerScaleY = 0;
};

/// Makes `RVLabelBMFont` nodes with the properties of the game's labels.
class RVLabelBMFontLoader : public engine::NodeLoader {
public:
    static RVLabelBMFontLoader* loader();

    std::optional<engine::PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                          const engine::PropertyValue& value, engine::LayoutReader& reader) override;
    void onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize) override;

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;
};
