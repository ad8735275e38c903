// A textured quad: a whole texture, a rectangle of one, or a sprite frame of a sheet.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

class Sprite : public Creatable<Sprite, Node> {
public:
    Sprite();
    ~Sprite() override;

    /// An empty sprite (no texture, draws nothing).
    bool init();
    /// A whole image file; false when it cannot be loaded.
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool init(SpriteFrame* frame);
    /// Null, with one log line, for an unknown frame name.
    static Sprite* createWithSpriteFrameName(std::string_view name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame) { return create(frame); }
    static Sprite* createWithTexture(Texture2D* texture) { return create(texture); }
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect) { return create(texture, rect); }

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    /// The part of the texture shown, in points; the content size becomes `untrimmedSize` (or the rect's size).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    /// Shows a frame: its texture, rectangle, rotation and trim.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    /// A new frame of what is shown now.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// The frame of an animation in the animation cache.
    void setDisplayFrameWithAnimationName(std::string_view animationName, int frameIndex);
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    /// Null restores the default program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const;
    /// The program's custom uniform value (for the colour matrix: 16 floats in column order and one more).
    void setCustomUniform(std::vector<float> value) { m_customUniform = std::move(value); }
    const std::vector<float>& getCustomUniform() const { return m_customUniform; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;
    /// The quad in local coordinates, as drawn.
    const Quad& getQuad() const { return m_quad; }

protected:
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateQuadColor();

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    std::vector<float> m_customUniform;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_offsetPosition;
    Vec2 m_unflippedOffset;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_opacityModifyRGB = true;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
    Quad m_quad;
};

} // namespace engine
