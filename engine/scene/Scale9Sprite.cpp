/*
 * Cuts a sprite frame into a three by three grid and stretches the pieces to the node's content
 * size. The initialisers that take an image or frame end in the one taking a SpriteFrame, which
 * stores the cap rect, derives four insets from it and takes the frame's size. Setters only change
 * state and mark it dirty. The quads are rebuilt when getQuads is called, directly or by draw, and
 * either the dirty flag is set or the displayed colour has changed. Insets are measured in the
 * frame's points, so they stay fixed while the content size changes.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kThird = 1.f / 3.f;

/// Two stretch lengths that together must fit `available`: both shrink in proportion when they do not.
std::pair<float, float> fitCaps(float first, float second, float available)
{
    // Caps of 30 and 10 in a space of 20 total 40, so k is 0.5 and they become 15 and 5. A total
    // of zero returns early, which also keeps the division below from dividing by zero.
    const float total = first + second;
    if (total <= available || total <= 0)
        return {first, second};
    // A negative space counts as zero, so both caps collapse instead of turning negative.
    const float k = std::max(0.f, available) / total;
    return {first * k, second * k};
}

} // namespace

Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Scale9Sprite::init(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return false;
    // The empty cap rect selects the split into thirds in insetsFromCapRect.
    return init(file, Rect(Vec2(), texture->getContentSize()), Rect());
}

bool Scale9Sprite::init(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return false;
    SpriteFrame* frame = SpriteFrame::create(texture, rect);
    return frame && init(frame, capInsets);
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !init())
        return false;
    // The order matters: setSpriteFrame derives the insets from m_capInsets and fills
    // m_originalSize, which the content size is then taken from.
    m_capInsets = capInsets;
    setSpriteFrame(frame);
    setContentSize(m_originalSize);
    return true;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(std::string_view name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
    return frame ? create(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const
{
    // Only the frame carries over; size, tint and blend start afresh. Without a frame there is
    // nothing to cut, so the insets are not used.
    if (!m_frame)
        return create();
    return create(m_frame.get(), capInsets);
}

// A null frame is ignored and the current one stays. A new frame picks the blend function again,
// replacing one set through setBlendFunc, and the insets are derived again because they are
// limited by the frame's size.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    m_frame = frame;
    m_originalSize = frame->getRect().size;
    Texture2D* texture = frame->getTexture();
    // A frame without a texture is treated as premultiplied, which matches the default of
    // m_blendFunc.
    const bool premultiplied = !texture || texture->hasPremultipliedAlpha();
    m_blendFunc = premultiplied ? kBlendAlphaPremultiplied : kBlendAlphaNonPremultiplied;
    Node::setOpacityModifyRGB(premultiplied);
    insetsFromCapRect();
}

Texture2D* Scale9Sprite::getTexture() const
{
    return m_frame ? m_frame->getTexture() : nullptr;
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    m_dirty = true;
}

void Scale9Sprite::insetsFromCapRect()
{
    const Size o = m_originalSize;
    // A wholly empty cap rect at the origin means thirds: a 90 by 60 frame gets 30 left and right,
    // 20 top and bottom.
    if (m_capInsets.size.width <= 0 && m_capInsets.size.height <= 0 && m_capInsets.origin == Vec2()) {
        m_insets = {o.width * kThird, o.height * kThird, o.width * kThird, o.height * kThird};
    } else {
        // The cap rect is the stretching centre, so the insets are what surrounds it: in a frame
        // 100 wide, a rect at x 20 with width 50 gives left 20 and right 30. Right and bottom are
        // limited to what left and top leave over, so opposite insets derived here cannot overlap.
        m_insets[kLeft] = std::clamp(m_capInsets.getMinX(), 0.f, o.width);
        m_insets[kTop] = std::clamp(m_capInsets.getMinY(), 0.f, o.height);
        m_insets[kRight] = std::clamp(o.width - m_capInsets.getMaxX(), 0.f, o.width - m_insets[kLeft]);
        m_insets[kBottom] = std::clamp(o.height - m_capInsets.getMaxY(), 0.f, o.height - m_insets[kTop]);
    }
    m_dirty = true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    m_capInsets = capInsets;
    insetsFromCapRect();
}

void Scale9Sprite::setInsetLeft(float inset)
{
    m_insets[kLeft] = std::max(0.f, inset);
    // The rect is rewritten from all four insets, so that a later setSpriteFrame, which starts
    // from the rect, works from the edited values. The other three setters call this one for the
    // same reason.
    m_capInsets = Rect(m_insets[kLeft], m_insets[kTop], m_originalSize.width - m_insets[kLeft] - m_insets[kRight],
                       m_originalSize.height - m_insets[kTop] - m_insets[kBottom]);
    m_dirty = true;
}

void Scale9Sprite::setInsetTop(float inset)
{
    m_insets[kTop] = std::max(0.f, inset);
    setInsetLeft(m_insets[kLeft]);
}

void Scale9Sprite::setInsetRight(float inset)
{
    m_insets[kRight] = std::max(0.f, inset);
    setInsetLeft(m_insets[kLeft]);
}

void Scale9Sprite::setInsetBottom(float inset)
{
    m_insets[kBottom] = std::max(0.f, inset);
    setInsetLeft(m_insets[kLeft]);
}

void Scale9Sprite::setOpacityModifyRGB(bool modify)
{
    Node::setOpacityModifyRGB(modify);
    m_dirty = true;
}

Vec2 Scale9Sprite::texCoord(float x, float y) const
{
    // (x, y) in the frame's points from its top-left corner.
    Texture2D* texture = m_frame->getTexture();
    // Without a texture, or with one of no size, the coordinate is (0, 0), which avoids dividing
    // by zero. The caller must make sure that m_frame is set.
    if (!texture)
        return {};
    const Size t = texture->getContentSize();
    const Rect& r = m_frame->getRect();
    if (t.width <= 0 || t.height <= 0)
        return {};
    // The rect's size is the unrotated one. For a rect at (10, 20) of 30 by 40, the frame's
    // top-left corner lies at (50, 20) on the sheet and its bottom-left at (10, 20).
    if (m_frame->isRotated()) {
        // Packed a quarter turn clockwise: the frame's left edge runs along the sheet's top.
        return {(r.origin.x + (r.size.height - y)) / t.width, (r.origin.y + x) / t.height};
    }
    return {(r.origin.x + x) / t.width, (r.origin.y + y) / t.height};
}

void Scale9Sprite::rebuild()
{
    m_quads.clear();
    if (!m_frame)
        return;
    const Size size = getContentSize();
    const Size o = m_originalSize;
    const auto [left, right] = fitCaps(m_insets[kLeft], m_insets[kRight], size.width);
    const auto [bottom, top] = fitCaps(m_insets[kBottom], m_insets[kTop], size.height);
    // Destination columns and rows from the bottom-left; source ones in frame points from the top-left.
    const std::array<float, 4> dx{0, left, size.width - right, size.width};
    // The source cuts use the full insets even when fitCaps shrank the drawn ones, so a corner in
    // a small sprite is scaled down, not cropped.
    const std::array<float, 4> sx{0, m_insets[kLeft], o.width - m_insets[kRight], o.width};
    const std::array<float, 4> dy{0, bottom, size.height - top, size.height};
    // Runs from the largest value down, because source y points down while dy points up; equal
    // indexes then name the same edge.
    const std::array<float, 4> sy{o.height, o.height - m_insets[kBottom], m_insets[kTop], 0};

    const uint8_t opacity = getDisplayedOpacity();
    const Color3B c = getDisplayedColor();
    Color4B color(c, opacity);
    if (isOpacityModifyRGB())
        color = Color4B(static_cast<uint8_t>(c.r * opacity / 255), static_cast<uint8_t>(c.g * opacity / 255),
                        static_cast<uint8_t>(c.b * opacity / 255), opacity);
    // Kept before multiplying by opacity, since getQuads compares it with the plain displayed
    // colour.
    m_builtColor = Color4B(c, opacity);

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns and rows without extent are left out: insets of 30 and 30 at width 60 leave
            // no middle column, so at most six quads remain.
            if (dx[col + 1] - dx[col] <= 0 || dy[row + 1] - dy[row] <= 0)
                continue;
            Quad q;
            q.bl = {Vec2(dx[col], dy[row]), color, texCoord(sx[col], sy[row])};
            q.br = {Vec2(dx[col + 1], dy[row]), color, texCoord(sx[col + 1], sy[row])};
            q.tl = {Vec2(dx[col], dy[row + 1]), color, texCoord(sx[col], sy[row + 1])};
            q.tr = {Vec2(dx[col + 1], dy[row + 1]), color, texCoord(sx[col + 1], sy[row + 1])};
            m_quads.push_back(q);
        }
    }
    m_dirty = false;
}

const std::vector<Quad>& Scale9Sprite::getQuads()
{
    // A tint or opacity change does not set m_dirty in this class, so the colour is compared as
    // well.
    if (m_dirty || m_builtColor != Color4B(getDisplayedColor(), getDisplayedOpacity()))
        rebuild();
    return m_quads;
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (!m_frame)
        return;
    const std::vector<Quad>& quads = getQuads();
    if (quads.empty())
        return;
    DrawState state;
    state.texture = m_frame->getTexture();
    state.blend = m_blendFunc;
    renderer.submitQuads(state, quads, transform);
}

std::optional<Rect> Scale9Sprite::getDrawBounds() const
{
    return Rect(Vec2(), getContentSize());
}

} // namespace engine
