/*
 * Keeps a bitmap-font label's text, font and layout options in step with the quads it draws. A
 * change of text, font or option runs the layout at once, so the content size is current as soon
 * as the setter returns. The vertex quads are only marked dirty and are rebuilt at the next draw,
 * which also picks up colour and opacity changes. Loading a font does not lay out by itself; the
 * caller must follow it with a layout.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/render/TextureCache.h"

namespace engine {

LabelBMFont::LabelBMFont() = default;
LabelBMFont::~LabelBMFont() = default;

bool LabelBMFont::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool LabelBMFont::init(std::string_view text, const std::string& fntFile, float width, TextHAlignment alignment,
                       const Vec2& imageOffset)
{
    if (!init())
        return false;
    // The options and the font must be in place before setString, which lays the text out with
    // them.
    m_options.width = width;
    m_options.alignment = alignment;
    m_options.imageOffset = imageOffset;
    if (!loadFont(fntFile))
        return false;
    setString(text);
    return true;
}

bool LabelBMFont::loadFont(const std::string& fntFile)
{
    BMFontConfiguration* config = BMFontConfiguration::loadCached(fntFile);
    if (!config)
        return false;
    // The texture cache names the image that failed in its own log line.
    Texture2D* texture = TextureCache::getInstance().addImage(config->getAtlasName());
    if (!texture)
        return false;
    // Members change only once both the configuration and the texture are there, so a failed load
    // keeps the old font whole.
    m_config = config;
    m_texture = texture;
    m_fntFile = fntFile;
    // Blend and colour handling follow the atlas's alpha format, so loading another font replaces
    // a blend function set by the owner.
    m_blendFunc = texture->hasPremultipliedAlpha() ? kBlendAlphaPremultiplied : kBlendAlphaNonPremultiplied;
    setOpacityModifyRGB(texture->hasPremultipliedAlpha());
    return true;
}

void LabelBMFont::setString(std::string_view text)
{
    if (text == m_string)
        return;
    m_string = std::string(text);
    m_codes = decodeUtf8(text);
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    if (alignment == m_options.alignment)
        return;
    m_options.alignment = alignment;
    relayout();
}

void LabelBMFont::setWidth(float width)
{
    if (width == m_options.width)
        return;
    m_options.width = width;
    relayout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace == m_options.lineBreakWithoutSpace)
        return;
    m_options.lineBreakWithoutSpace = breakWithoutSpace;
    relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile)
{
    if (fntFile == m_fntFile)
        return;
    // On failure m_fntFile keeps the old name, so asking for the same file again tries the load
    // again.
    if (!loadFont(fntFile))
        return;
    relayout();
}

void LabelBMFont::relayout()
{
    if (!m_config) {
        m_layout = {};
        setContentSize(Size());
        m_quadsDirty = true;
        return;
    }
    m_layout = layoutBMText(*m_config, m_codes, m_options);
    setContentSize(m_layout.size);
    m_quadsDirty = true;
}

void LabelBMFont::rebuildQuads()
{
    m_quads.clear();
    // Cleared, and the colour recorded, before the early returns; otherwise a label without a
    // usable texture would rebuild at every draw.
    m_quadsDirty = false;
    const Color3B c = getDisplayedColor();
    const uint8_t o = getDisplayedOpacity();
    m_builtColor = Color4B(c, o);
    if (!m_texture)
        return;
    // Premultiplied pixels need the tint scaled by opacity as well: red 200 at opacity 128 becomes
    // 100.
    const Color4B color = isOpacityModifyRGB()
                              ? Color4B(static_cast<uint8_t>(c.r * o / 255), static_cast<uint8_t>(c.g * o / 255),
                                        static_cast<uint8_t>(c.b * o / 255), o)
                              : Color4B(c, o);
    const Size t = m_texture->getContentSize();
    if (t.width <= 0 || t.height <= 0)
        return;
    m_quads.reserve(m_layout.quads.size());
    for (const GlyphQuad& g : m_layout.quads) {
        // Glyphs without area, such as a space may be, draw nothing, so m_quads can be shorter
        // than the layout's list and their indices need not match.
        if (g.rect.size.width <= 0 || g.rect.size.height <= 0)
            continue;
        const float u0 = g.atlasRect.getMinX() / t.width;
        const float u1 = g.atlasRect.getMaxX() / t.width;
        const float v0 = g.atlasRect.getMinY() / t.height;
        const float v1 = g.atlasRect.getMaxY() / t.height;
        Quad q;
        // The atlas counts down from the top and the label up from the bottom, so bottom corners
        // take v1 and top corners v0.
        q.bl = {Vec2(g.rect.getMinX(), g.rect.getMinY()), color, Vec2(u0, v1)};
        q.br = {Vec2(g.rect.getMaxX(), g.rect.getMinY()), color, Vec2(u1, v1)};
        q.tl = {Vec2(g.rect.getMinX(), g.rect.getMaxY()), color, Vec2(u0, v0)};
        q.tr = {Vec2(g.rect.getMaxX(), g.rect.getMaxY()), color, Vec2(u1, v0)};
        m_quads.push_back(q);
    }
}

void LabelBMFont::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    // No setter here marks the quads dirty for a colour change, so the displayed colour is
    // compared with the one built in.
    if (m_quadsDirty || m_builtColor != Color4B(getDisplayedColor(), getDisplayedOpacity()))
        rebuildQuads();
    if (m_quads.empty())
        return;
    DrawState state;
    state.texture = m_texture.get();
    state.blend = m_blendFunc;
    renderer.submitQuads(state, m_quads, transform);
}

std::optional<Rect> LabelBMFont::getDrawBounds() const
{
    return Rect(Vec2(), getContentSize());
}

} // namespace engine
