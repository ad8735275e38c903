/*
 * Keeps one textured quad up to date and submits it when drawn. The initialisers end in the one
 * taking a texture, rect and rotation; a frame's trim offset and full size are applied afterwards
 * by setDisplayFrame. Unlike a lazily built node, each setter recomputes the affected part of
 * m_quad at once: positions, texture coordinates or colour. Positions depend on the content size,
 * the rect, the offset and the flips, so these must be set before the quad is placed. The colour
 * is baked into the vertices and has to be refreshed after each change to the displayed tint or
 * opacity.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init()
{
    // Gives a sprite with no texture and an empty rect, which draw skips until the rect has an
    // area.
    return init(static_cast<Texture2D*>(nullptr), Rect());
}

bool Sprite::init(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return false;
    const Size size = texture->getContentSize();
    return init(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::init(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture && init(texture, rect);
}

bool Sprite::init(Texture2D* texture)
{
    if (!texture)
        return false;
    const Size size = texture->getContentSize();
    return init(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::init(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    // Reset before setTextureRect, which places the quad using the flips and the offset.
    m_flipX = m_flipY = false;
    m_unflippedOffset = {};
    // Coordinates computed during this call still use the previous rect; the next call computes
    // them again.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    if (!frame)
        return false;
    if (!init(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // The init above treated the rect's size as the full size. This applies the frame's offset and
    // original size, so a trimmed frame takes up its untrimmed area.
    setDisplayFrame(frame);
    return true;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
    return frame ? create(frame) : nullptr;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Null is let through even when no texture is set, so that the first call still picks the
    // blend function and fills in the coordinates.
    if (texture == m_texture.get() && m_texture)
        return;
    m_texture = texture;
    // Premultiplied texels want the premultiplied blend, and colour multiplied by opacity.
    if (texture && texture->hasPremultipliedAlpha()) {
        // Changing the texture replaces both the blend function and the opacity flag, so custom
        // values have to be set after it.
        m_blendFunc = kBlendAlphaPremultiplied;
        m_opacityModifyRGB = true;
    } else {
        m_blendFunc = kBlendAlphaNonPremultiplied;
        m_opacityModifyRGB = false;
    }
    updateQuadTexCoords();
    updateQuadColor();
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// The rect's size is the size as displayed, also when the frame is packed rotated. The untrimmed
// size becomes the content size, which is what anchoring and layout see.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    // Must come before updateQuadPositions, which centres the rect within the content size.
    setContentSize(untrimmedSize);
    updateQuadTexCoords();
    updateQuadPositions();
    updateQuadColor();
}

void Sprite::updateQuadPositions()
{
    // The offset moves the trimmed rect's centre away from the content's centre, so a flip mirrors
    // it by changing its sign.
    Vec2 offset = m_unflippedOffset;
    if (m_flipX)
        offset.x = -offset.x;
    if (m_flipY)
        offset.y = -offset.y;
    const Size& size = getContentSize();
    // With a content size of 100 by 80, a rect of 60 by 40 and an offset of (5, -10), the quad
    // starts at (25, 10) and ends at (85, 50). Flipped in x it spans 15 to 75, the mirror image
    // about the middle at 50.
    m_offsetPosition = {offset.x + (size.width - m_rect.size.width) / 2,
                        offset.y + (size.height - m_rect.size.height) / 2};
    const float x1 = m_offsetPosition.x;
    const float y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.position = {x1, y1};
    m_quad.br.position = {x2, y1};
    m_quad.tl.position = {x1, y2};
    m_quad.tr.position = {x2, y2};
}

void Sprite::updateQuadTexCoords()
{
    const float width = m_texture ? float(m_texture->getPixelsWide()) : 1;
    const float height = m_texture ? float(m_texture->getPixelsHigh()) : 1;
    if (!m_texture) {
        // The white texel: any coordinate will do.
        m_quad.bl.texCoord = m_quad.br.texCoord = m_quad.tl.texCoord = m_quad.tr.texCoord = {0.5f, 0.5f};
        return;
    }
    if (m_rectRotated) {
        // Packed a quarter turn clockwise: the displayed width runs down the texture.
        float left = m_rect.origin.x / width;
        // Height is added to x and width to y because the rect's size is unrotated: a rect at (10,
        // 20) of 30 by 40 covers x 10 to 50 and y 20 to 50 in the texture.
        float right = (m_rect.origin.x + m_rect.size.height) / width;
        float top = m_rect.origin.y / height;
        float bottom = (m_rect.origin.y + m_rect.size.width) / height;
        // Displayed x runs along the texture's y here, so a horizontal flip swaps top and bottom,
        // the opposite of the unrotated case below.
        if (m_flipX)
            std::swap(top, bottom);
        if (m_flipY)
            std::swap(left, right);
        m_quad.bl.texCoord = {left, top};
        m_quad.br.texCoord = {left, bottom};
        m_quad.tl.texCoord = {right, top};
        m_quad.tr.texCoord = {right, bottom};
        return;
    }
    float left = m_rect.origin.x / width;
    float right = (m_rect.origin.x + m_rect.size.width) / width;
    float top = m_rect.origin.y / height;
    float bottom = (m_rect.origin.y + m_rect.size.height) / height;
    if (m_flipX)
        std::swap(left, right);
    if (m_flipY)
        std::swap(top, bottom);
    // Texture y points down and node y points up, so the lower corners take the bottom coordinate.
    m_quad.bl.texCoord = {left, bottom};
    m_quad.br.texCoord = {right, bottom};
    m_quad.tl.texCoord = {left, top};
    m_quad.tr.texCoord = {right, top};
}

void Sprite::updateQuadColor()
{
    const uint8_t opacity = getDisplayedOpacity();
    Color3B c = getDisplayedColor();
    // The product is divided with truncation: a channel of 200 at opacity 128 becomes 25600 / 255,
    // stored as 100. At opacity 255 the channel is unchanged.
    if (m_opacityModifyRGB) {
        c.r = static_cast<uint8_t>(unsigned(c.r) * opacity / 255u);
        c.g = static_cast<uint8_t>(unsigned(c.g) * opacity / 255u);
        c.b = static_cast<uint8_t>(unsigned(c.b) * opacity / 255u);
    }
    const Color4B color(c, opacity);
    m_quad.bl.color = m_quad.br.color = m_quad.tl.color = m_quad.tr.color = color;
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // The frame may be the last reference to its texture.
    RefPtr<SpriteFrame> keep(frame);
    // Stored before setTextureRect, which reads it when it places the quad.
    m_unflippedOffset = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != m_texture.get())
        setTexture(texture);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Builds a new frame from the current state, with the offset as it was before flipping; the flips
// themselves are not recorded.
SpriteFrame* Sprite::displayFrame() const
{
    return SpriteFrame::create(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffset, getContentSize());
}

// Compares contents, not the frame's identity, so a different frame object with the same texture,
// rect and offset also matches. Rotation and original size are not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    return frame->getRect() == m_rect && frame->getTexture() == m_texture.get() &&
           frame->getOffset() == m_unflippedOffset;
}

void Sprite::setDisplayFrameWithAnimationName(std::string_view animationName, int frameIndex)
{
    Animation* animation = AnimationCache::getInstance().animationByName(animationName);
    if (!animation) {
        logError("Sprite: no animation named \"{}\"", animationName);
        return;
    }
    const auto& frames = animation->getFrames();
    // The sign is tested first, because a negative index cast to size_t would become huge. On a
    // bad name or index the sprite keeps its current picture.
    if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.size()) {
        logError("Sprite: animation \"{}\" has no frame {}", animationName, frameIndex);
        return;
    }
    setDisplayFrame(frames[static_cast<size_t>(frameIndex)]->getSpriteFrame());
}

void Sprite::setFlipX(bool flipped)
{
    if (m_flipX == flipped)
        return;
    m_flipX = flipped;
    // Passing the present values back recomputes coordinates and positions; the content size is
    // handed over so that a trimmed sprite keeps its full size.
    setTextureRect(m_rect, m_rectRotated, getContentSize());
}

void Sprite::setFlipY(bool flipped)
{
    if (m_flipY == flipped)
        return;
    m_flipY = flipped;
    setTextureRect(m_rect, m_rectRotated, getContentSize());
}

void Sprite::setShaderProgram(GLProgram* program)
{
    m_program = program;
}

GLProgram* Sprite::getShaderProgram() const
{
    // The default program is looked up only for callers of this getter; draw passes on m_program
    // itself, which is null when none was set.
    return m_program ? m_program.get() : ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor);
}

void Sprite::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    // Has to follow the Node call, since the quad takes its colour from the displayed values that
    // call may change.
    updateQuadColor();
}

void Sprite::setColor(const Color3B& color)
{
    Node::setColor(color);
    updateQuadColor();
}

// The parent's opacity arrives through here, so the baked vertex colour must be refreshed even
// though this sprite's own opacity is unchanged.
void Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

void Sprite::setOpacityModifyRGB(bool modify)
{
    if (m_opacityModifyRGB == modify)
        return;
    // The next setTexture with a different texture overwrites this choice.
    m_opacityModifyRGB = modify;
    updateQuadColor();
}

std::optional<Rect> Sprite::getDrawBounds() const
{
    // Covers the trimmed rect where it is drawn, which may be smaller than the content size.
    return Rect(m_offsetPosition, m_rect.size);
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    // A fully transparent sprite or an empty rect submits nothing, whatever its blend function.
    if (getDisplayedOpacity() == 0 || m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    DrawState state;
    state.texture = m_texture.get();
    state.program = m_program.get();
    state.blend = m_blendFunc;
    state.uniform = m_customUniform;
    renderer.submitQuads(state, std::span(&m_quad, 1), transform);
}

} // namespace engine
