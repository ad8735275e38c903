// A texture to draw nodes into, shown by a sprite, and read back as an image.
//
//   rt->beginWithClear(0, 0, 0, 1);
//   scene->visit();
//   rt->end();
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

class RenderTexture : public Creatable<RenderTexture, Node> {
public:
    RenderTexture();
    ~RenderTexture() override;
    /// A texture of that many points; false when the sizes are not positive or no GL context exists.
    bool init(int width, int height);

    /// Drawing that follows, until `end`, goes into the texture. Pairs nest with other render targets.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, int stencil);
    void end();
    /// Fills the texture with one colour (and clears its stencil).
    void clear(float r, float g, float b, float a);

    /// The sprite that shows the texture, centred on this node; set its blend function or opacity as for any sprite.
    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }

    /// The pixels as they are now, top row first, premultiplied; a null image without a GL context.
    Image newImage() const;
    /// A PNG of the pixels; false with one log line when it cannot be written.
    bool saveToFile(const std::string& path) const;

private:
    void destroyBuffers();

    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    uint32_t m_framebuffer = 0;
    uint32_t m_stencilBuffer = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    bool m_began = false;
};

} // namespace engine
