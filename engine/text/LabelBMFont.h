// The bitmap-font label: glyphs of a font file's atlas, placed with kerning, wrapped at a width and aligned per line.
// It draws its glyphs as quads of one texture, so many labels of one font batch into one draw call.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/BMFontLayout.h"
#include "engine/text/FontDefinition.h"
#include "engine/text/LabelProtocol.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LabelBMFont : public Creatable<LabelBMFont, Node>, public LabelProtocol {
public:
    /// No wrapping.
    static constexpr float kAutomaticWidth = -1;

    LabelBMFont();
    ~LabelBMFont() override;

    /// Empty and without a font; draws nothing until it gets one.
    bool init();
    /// False (and `create` answers null) when the font file or its atlas cannot be loaded.
    bool init(std::string_view text, const std::string& fntFile, float width = kAutomaticWidth,
              TextHAlignment alignment = TextHAlignment::Left, const Vec2& imageOffset = Vec2());
    bool initWithString(std::string_view text, const std::string& fntFile, float width = kAutomaticWidth,
                        TextHAlignment alignment = TextHAlignment::Left, const Vec2& imageOffset = Vec2())
    {
        return init(text, fntFile, width, alignment, imageOffset);
    }

    void setString(std::string_view text) override;
    /// A null text counts as empty.
    void setString(const char* text) { setString(std::string_view(text ? text : "")); }
    const std::string& getString() const override { return m_string; }
    virtual void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_options.alignment; }
    /// The line width at which text wraps; kAutomaticWidth for none.
    void setWidth(float width);
    float getWidth() const { return m_options.width; }
    /// Wrap inside words instead of at spaces.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    /// Another font; a file that cannot be loaded leaves the label as it was, with one log line.
    virtual void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    BMFontConfiguration* getConfiguration() const { return m_config.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;
    /// The glyphs as placed, for tests and for callers that measure.
    const std::vector<GlyphQuad>& getGlyphs() const { return m_layout.quads; }

private:
    bool loadFont(const std::string& fntFile);
    void relayout();
    void rebuildQuads();

    std::string m_string;
    std::u32string m_codes;
    std::string m_fntFile;
    RefPtr<BMFontConfiguration> m_config;
    RefPtr<Texture2D> m_texture;
    BMTextOptions m_options;
    BMTextLayout m_layout;
    std::vector<Quad> m_quads;
    Color4B m_builtColor{0, 0, 0, 0};
    bool m_quadsDirty = true;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
};

} // namespace engine
