// A nine-slice sprite: the corners keep their size, the edges stretch along one axis and the centre along both.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

class Scale9Sprite : public Creatable<Scale9Sprite, Node> {
public:
    Scale9Sprite();
    ~Scale9Sprite() override;

    /// Empty: draws nothing until it gets a frame.
    bool init();
    /// A whole image; false when it cannot be loaded.
    bool init(const std::string& file);
    /// A rectangle of an image, with cap insets in the rectangle's points (origin top-left). Zero insets cut the
    /// image in thirds.
    bool init(const std::string& file, const Rect& rect, const Rect& capInsets = Rect());
    bool init(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect())
    {
        return create(frame, capInsets);
    }
    /// Null, with one log line, for an unknown frame name.
    static Scale9Sprite* createWithSpriteFrameName(std::string_view name, const Rect& capInsets = Rect());
    /// A new sprite of the same frame with other insets.
    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;

    /// Shows another frame; the insets and the size stay.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    Texture2D* getTexture() const;

    /// The size drawn; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    /// The frame's own size.
    const Size& getOriginalSize() const { return m_originalSize; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return m_insets[kLeft]; }
    float getInsetTop() const { return m_insets[kTop]; }
    float getInsetRight() const { return m_insets[kRight]; }
    float getInsetBottom() const { return m_insets[kBottom]; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setOpacityModifyRGB(bool modify) override;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;
    /// The slices as drawn, for tests: up to nine quads.
    const std::vector<Quad>& getQuads();

private:
    enum Side { kLeft, kTop, kRight, kBottom };
    void insetsFromCapRect();
    void rebuild();
    Vec2 texCoord(float x, float y) const;

    RefPtr<SpriteFrame> m_frame;
    Size m_originalSize;
    Rect m_capInsets;
    std::array<float, 4> m_insets{};
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
    std::vector<Quad> m_quads;
    bool m_dirty = true;
    Color4B m_builtColor{0, 0, 0, 0};
};

} // namespace engine
