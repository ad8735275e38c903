// A rectangle of a texture, as packed in a sheet: possibly rotated and trimmed.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

class SpriteFrame : public Ref, public Creatable<SpriteFrame> {
public:
    SpriteFrame() = default;
    /// `rect` in points of the texture; `offset` moves the trimmed rectangle's centre from the original's;
    /// `originalSize` is the size before trimming.
    bool init(Texture2D* texture, const Rect& rect, bool rotated = false, const Vec2& offset = {},
              const Size& originalSize = {});
    /// The texture is loaded (through the texture cache) when first asked for.
    bool init(const std::string& textureName, const Rect& rect, bool rotated = false, const Vec2& offset = {},
              const Size& originalSize = {});

    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const std::string& getTextureName() const { return m_textureName; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    SpriteFrame* clone() const;

private:
    /// Loaded on first use.
    mutable RefPtr<Texture2D> m_texture;
    std::string m_textureName;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
