/*
 * Draws textured lines with a scrolling pattern, in two ways. A batched line is split into cells
 * that sample a repeating texture past its edges; each cell moves its own rectangle every frame,
 * while the line only places the cells and passes speed and colour on to them. An unbatched line
 * lays quads over a sprite frame and slides their texture coordinates within that frame, so it
 * needs no repeat. Both lay out their pieces in texture pixels and leave thickness, angle and
 * start point to the node's scale, rotation and position.
 */
#include "Ext/GUI/RVLineBatchedSprite.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// Degrees, clockwise, that turn the local x axis from the start towards the end.
float lineRotation(const engine::Vec2& start, const engine::Vec2& end)
{
    // The vector runs from end to start, half a turn from the line's direction; subtracting its
    // angle from 180 degrees cancels that and makes the result clockwise. From (0, 0) to (0, 10),
    // atan2(-10, 0) is -90 degrees and the result is 270, which points the x axis up. Equal points
    // give 180.
    const double dx = static_cast<double>(start.x) - end.x;
    const double dy = static_cast<double>(start.y) - end.y;
    return static_cast<float>(180.0 * (1.0 - std::atan2(dy, dx) / std::numbers::pi));
}

/// One step of the scrolling phase: it runs from 0 to 1 once per texture width.
float advancePhase(float phase, float dt, float speed, float halfPeriod)
{
    // A texture too narrow to have a half period cannot scroll.
    if (speed == kLineUnset || halfPeriod <= 0) {
        return phase;
    }
    // Speed 64 with a half period of 32 adds 2 per second, so a frame of 0.025 s adds 0.05.
    double next = static_cast<double>(phase) + static_cast<double>(dt) * speed / halfPeriod;
    if (next >= 1.0) {
        // The remainder is kept, so 0.98 plus 0.05 goes on from 0.03 without a jerk.
        next -= 1.0;
    }
    return static_cast<float>(next);
}

} // namespace

// --- cell ----------------------------------------------------------------------------------------------------------

RVLineBatchedSpriteCell* RVLineBatchedSpriteCell::create(float speed, float halfPeriod, const engine::Rect& rect)
{
    auto* cell = new RVLineBatchedSpriteCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->m_speed = speed;
    cell->m_halfPeriod = halfPeriod;
    // Only stored here; the line applies the rectangle after giving the cell its texture.
    cell->m_rect = rect;
    cell->autorelease();
    return cell;
}

void RVLineBatchedSpriteCell::update(float dt)
{
    if (m_speed == kLineUnset) {
        return;
    }
    m_phase = advancePhase(m_phase, dt, m_speed, m_halfPeriod);
    // Moving the window left makes the pattern move right, towards the line's end. At phase 0.25
    // with a half period of 32 the origin is -16. Truncation keeps the shift on whole texture
    // pixels.
    m_rect.origin.x = -std::trunc(m_phase * m_halfPeriod * 2);
    setTextureRect(m_rect);
}

void RVLineBatchedSpriteCell::onEnter()
{
    engine::Sprite::onEnter();
    scheduleUpdate();
}

void RVLineBatchedSpriteCell::onExit()
{
    // The phase is kept, so a cell that enters again scrolls on from where it stopped.
    unscheduleUpdate();
    engine::Sprite::onExit();
}

// --- line ----------------------------------------------------------------------------------------------------------

RVLineBatchedSprite* RVLineBatchedSprite::create(const engine::Vec2& start, const engine::Vec2& end, float thickness,
                                                 float speed, const std::string& imageFile)
{
    auto* line = new RVLineBatchedSprite();
    // These are set before initWithLineTexture, which derives the length, scale and cells from
    // them.
    line->m_start = start;
    line->m_end = end;
    line->m_thickness = thickness;
    line->m_speed = speed;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(imageFile);
    if (!line->initWithLineTexture(texture)) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool RVLineBatchedSprite::initWithLineTexture(engine::Texture2D* texture)
{
    if (!texture || !init(texture)) {
        return false;
    }
    m_length = m_start.distance(m_end);
    const auto pixelsHigh = static_cast<float>(texture->getPixelsHigh());
    const int pixelsWide = texture->getPixelsWide();
    if (m_thickness == kLineUnset) {
        m_thickness = pixelsHigh;
    }
    // Shared through the texture cache: the batch node draws with these settings too.
    texture->setAntiAliasTexParameters();
    // Cells reach beyond the texture's right edge and, while scrolling, left of zero; the pattern
    // continues there only with repeat on.
    texture->setRepeat(true);
    m_lineScale = m_thickness / pixelsHigh;
    // Integer division: a texture one pixel wide gives 0, which advancePhase does not scroll.
    m_halfPeriod = static_cast<float>(pixelsWide / 2);

    setRotation(lineRotation(m_start, m_end));
    setAnchorPoint({0, 0.5F});
    setTextureRect(engine::Rect());
    setScale(m_lineScale);
    setPosition(m_start);

    // Cells along the local x axis, in texture pixels.
    const int width = pixelsWide;
    // The length in texture pixels: 300 units at scale 0.5 need 600. The test keeps a zero scale
    // out of the division.
    const int total = m_lineScale > 0 ? static_cast<int>(m_length / m_lineScale) : 0;
    int added = 0;
    int cellWidth = 0;
    float cellX = 0;
    auto addCell = [&](int pixels) {
        RVLineBatchedSpriteCell* cell = RVLineBatchedSpriteCell::create(
            m_speed, m_halfPeriod, engine::Rect(0, 0, static_cast<float>(pixels), pixelsHigh));
        // A cell that fails is skipped while cellX still advances, leaving a gap in its place.
        if (!cell) {
            return;
        }
        cell->setTexture(texture);
        cell->setTextureRect(cell->getCellRect());
        cell->setAnchorPoint({0, 0.5F});
        cell->setPosition(cellX, 0);
        addChild(cell);
    };
    // Whole texture widths are added until they pass the total, then the surplus comes off the
    // last cell: with width 64 and total 600, ten widths make 640 and the cell is cut to 600.
    // Without the width test, a texture of no width would loop forever, since added would not
    // grow.
    while (cellWidth < kMaxCellWidth && added <= total && width > 0) {
        cellWidth += width;
        added += width;
        if (cellWidth >= kMaxCellWidth) {
            addCell(cellWidth);
            cellX += static_cast<float>(kMaxCellWidth);
            if (added > total) {
                break;
            }
            cellWidth = 0;
        } else if (added > total) {
            const int last = cellWidth - (added - total);
            addCell(last);
            cellX += static_cast<float>(last);
            break;
        }
    }
    return true;
}

void RVLineBatchedSprite::change_updating_speed(float speed)
{
    // The unset value is almost zero, so giving an unset line a speed below the tolerance changes
    // nothing. A real change leaves the cells' phases alone, so the pattern does not jump.
    if (std::abs(speed - m_speed) < kLineSpeedTolerance) {
        return;
    }
    m_speed = speed;
    for (engine::Node* child : getChildren()) {
        if (auto* cell = dynamic_cast<RVLineBatchedSpriteCell*>(child)) {
            cell->set_speed(speed);
        }
    }
}

void RVLineBatchedSprite::setColor(const engine::Color3B& color)
{
    engine::Sprite::setColor(color);
    for (engine::Node* child : getChildren()) {
        if (auto* cell = dynamic_cast<RVLineBatchedSpriteCell*>(child)) {
            cell->setColor(color);
        }
    }
}

// --- layer ---------------------------------------------------------------------------------------------------------

RVLineBatchedLayer* RVLineBatchedLayer::create(const std::string& imageFile)
{
    auto* layer = new RVLineBatchedLayer();
    if (!layer->initWithFile(imageFile)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RVLineBatchedLayer::initWithFile(const std::string& imageFile)
{
    if (!init()) {
        return false;
    }
    m_batch = engine::SpriteBatchNode::create(imageFile, kCapacity);
    if (!m_batch) {
        return false;
    }
    // The batch node is the layer's own child. Tag lookup and clearing act on the lines beneath
    // it, so it survives clearing and the layer can be filled again.
    engine::Node::addChild(m_batch);
    return true;
}

void RVLineBatchedLayer::addChild(RVLineBatchedSprite* line)
{
    // The static type picks this overload: a line passed as an engine::Node* goes to the base
    // version and lands outside the batch node.
    m_batch->addChild(line);
}

engine::Node* RVLineBatchedLayer::getChildByTag(int tag) const
{
    return m_batch ? m_batch->getChildByTag(tag) : nullptr;
}

void RVLineBatchedLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_batch) {
        m_batch->removeAllChildrenWithCleanup(cleanup);
    }
}

// --- unbatched line ------------------------------------------------------------------------------------------------

RVLineSprite* RVLineSprite::create(engine::SpriteFrame* frame, const engine::Vec2& start, const engine::Vec2& end,
                                   float thickness, float speed, bool fade)
{
    auto* line = new RVLineSprite();
    if (!line->initLine(frame, start, end, thickness, speed, fade)) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool RVLineSprite::initLine(engine::SpriteFrame* frame, const engine::Vec2& start, const engine::Vec2& end,
                            float thickness, float speed, bool fade)
{
    if (!frame || !frame->getTexture() || !init()) {
        return false;
    }
    m_frameRect = frame->getRect();
    m_rotated = frame->isRotated();
    m_texture = frame->getTexture();
    m_start = start;
    m_end = end;
    m_speed = speed;
    m_fade = fade;
    m_length = start.distance(end);
    const float frameHeight = m_frameRect.size.height;
    m_thickness = thickness == kLineUnset ? frameHeight : thickness;
    // A window of half the frame can slide across the other half and stay inside the frame. The
    // wrap is seamless when both halves hold the same pattern.
    m_tileWidth = m_frameRect.size.width / 2;
    if (frameHeight <= 0 || m_tileWidth <= 0) {
        return false;
    }
    const float scale = m_thickness / frameHeight;
    // A 64 by 32 frame at thickness 16 has scale 0.5, tiles of 32 texture pixels and a step of 16
    // units. Length 100 then takes 6 full tiles and a rest of 4 units, which is 8 texture pixels.
    const float step = scale * m_tileWidth;
    const int tiles = static_cast<int>(m_length / step);
    m_lastTileWidth = std::fmod(m_length, step) / scale;

    const bool fading = m_fade && m_length > kFadeMinLength;
    // The share of full colour at a distance along the line from its nearer end.
    auto alphaAt = [&](float x) -> uint8_t {
        if (!fading) {
            return 255;
        }
        // x is in texture pixels and is scaled to line units first. At 150 units from the nearer
        // end the result is 127; from 300 units on it is 0.
        const float fromEnd = std::min(x * scale, m_length - x * scale);
        if (fromEnd >= kFadeLength) {
            return 0;
        }
        return static_cast<uint8_t>(255.0F * (1.0F - std::max(fromEnd, 0.0F) / kFadeLength));
    };
    const float halfHeight = frameHeight / 2;
    // The extra pass is for the rest. It ends at the width test when the length is an exact
    // multiple of the step, and a line of zero length gets no tiles.
    for (int i = 0; i <= tiles; ++i) {
        const float left = static_cast<float>(i) * m_tileWidth;
        const float width = i < tiles ? m_tileWidth : m_lastTileWidth;
        if (width <= 0) {
            break;
        }
        const float right = left + width;
        engine::Quad quad;
        quad.bl.position = {left, -halfHeight};
        quad.br.position = {right, -halfHeight};
        quad.tl.position = {left, halfHeight};
        quad.tr.position = {right, halfHeight};
        const uint8_t leftAlpha = alphaAt(left);
        const uint8_t rightAlpha = alphaAt(right);
        quad.bl.color = quad.tl.color = engine::Color4B(leftAlpha, leftAlpha, leftAlpha, leftAlpha);
        quad.br.color = quad.tr.color = engine::Color4B(rightAlpha, rightAlpha, rightAlpha, rightAlpha);
        m_quads.push_back(quad);
    }
    setRotation(lineRotation(start, end));
    setScale(scale);
    setPosition(start);
    // Needed once here, because update returns early for an unset speed and would leave the tiles
    // without coordinates.
    updateTexCoords();
    return true;
}

void RVLineSprite::updateTexCoords()
{
    if (!m_texture) {
        return;
    }
    const auto textureWidth = static_cast<float>(m_texture->getPixelsWide());
    const auto textureHeight = static_cast<float>(m_texture->getPixelsHigh());
    // At phase 0 the window covers the right half of the frame; it slides left as the phase grows,
    // so the pattern moves towards the end. With tiles of 32, phase 0.25 gives 24.
    const float offset = m_tileWidth * (1 - m_phase);
    for (size_t i = 0; i < m_quads.size(); ++i) {
        engine::Quad& quad = m_quads[i];
        // Taken from the quad, so the shorter last tile samples a matching share instead of
        // squeezing in a whole one.
        const float width = quad.br.position.x - quad.bl.position.x;
        if (m_rotated) {
            // Packed a quarter turn: the frame's width runs down the texture.
            const float top = (m_frameRect.origin.y + offset) / textureHeight;
            const float bottom = (m_frameRect.origin.y + offset + width) / textureHeight;
            const float left = m_frameRect.origin.x / textureWidth;
            const float right = (m_frameRect.origin.x + m_frameRect.size.height) / textureWidth;
            quad.bl.texCoord = {left, top};
            quad.br.texCoord = {left, bottom};
            quad.tl.texCoord = {right, top};
            quad.tr.texCoord = {right, bottom};
        } else {
            const float left = (m_frameRect.origin.x + offset) / textureWidth;
            const float right = (m_frameRect.origin.x + offset + width) / textureWidth;
            const float top = m_frameRect.origin.y / textureHeight;
            const float bottom = (m_frameRect.origin.y + m_frameRect.size.height) / textureHeight;
            // Texture y runs down while local y runs up, so the lower corners take the larger
            // value.
            quad.bl.texCoord = {left, bottom};
            quad.br.texCoord = {right, bottom};
            quad.tl.texCoord = {left, top};
            quad.tr.texCoord = {right, top};
        }
    }
}

void RVLineSprite::change_updating_speed(float speed)
{
    if (std::abs(speed - m_speed) >= kLineSpeedTolerance) {
        m_speed = speed;
    }
}

void RVLineSprite::update(float dt)
{
    if (m_speed == kLineUnset) {
        return;
    }
    // One phase covers one tile here, so the speed is in texture pixels per second; a batched cell
    // moves two half periods per phase, twice as fast.
    m_phase = advancePhase(m_phase, dt, m_speed, m_tileWidth);
    updateTexCoords();
}

void RVLineSprite::onEnter()
{
    engine::Node::onEnter();
    scheduleUpdate();
}

void RVLineSprite::onExit()
{
    unscheduleUpdate();
    // A line that has left the scene cannot show again: after re-entry update still runs, but
    // updateTexCoords and draw return at once. A new line has to be created.
    m_quads.clear();
    m_texture = nullptr;
    engine::Node::onExit();
}

void RVLineSprite::draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t /*flags*/)
{
    if (!m_texture || m_quads.empty()) {
        return;
    }
    engine::DrawState state;
    state.texture = m_texture;
    renderer.submitQuads(state, m_quads, transform);
}

RVSaoGuangEffectSprite* RVSaoGuangEffectSprite::create(engine::SpriteFrame* frame)
{
    auto* sprite = new RVSaoGuangEffectSprite();
    // On failure the sprite is deleted before autorelease, so no pool holds it.
    if (!sprite->init(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
