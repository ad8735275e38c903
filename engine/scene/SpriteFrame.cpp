/*
 * Stores one rectangle of a sheet and, when built from a file name, fetches the texture on the
 * first getTexture call.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    // A default size means untrimmed: the rectangle's own size is used.
    m_originalSize = originalSize == Size() ? rect.size : originalSize;
    return true;
}

bool SpriteFrame::init(const std::string& textureName, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    m_textureName = textureName;
    return init(static_cast<Texture2D*>(nullptr), rect, rotated, offset, originalSize);
}

Texture2D* SpriteFrame::getTexture() const
{
    // A failed load leaves the pointer null, so the next call tries again.
    if (!m_texture && !m_textureName.empty())
        m_texture = TextureCache::getInstance().addImage(m_textureName);
    return m_texture.get();
}

SpriteFrame* SpriteFrame::clone() const
{
    // Reads m_texture directly, so cloning triggers no load; the name copied below lets the clone
    // load later.
    SpriteFrame* copy = create(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
    if (copy)
        copy->m_textureName = m_textureName;
    return copy;
}

} // namespace engine
