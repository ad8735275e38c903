// A sprite that carries colour-filter settings and draws as a plain sprite of the same picture.
#pragma once

#include "engine/scene/Sprite.h"

#include <array>
#include <string>
#include <string_view>

class RVFilterSprite : public engine::Sprite {
public:
    using Matrix = std::array<float, 16>;

    /// Null when the image, or the frame, cannot be had.
    static RVFilterSprite* create(const std::string& file, const engine::Rect& rect);
    static RVFilterSprite* create(const std::string& file);
    static RVFilterSprite* createWithSpriteFrameName(std::string_view frameName);
    static RVFilterSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    ~RVFilterSprite() override = default;
    /// The sprite's own drawing: the settings change nothing drawn.
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override;

    /// Kept by callers for a tint; the picture is drawn as it is.
    void setParam(const engine::Color3B& color, float first, float second, float third) {}
    void set_filter_mat(const Matrix& matrix) { m_filterMatrix = matrix; }
    const Matrix& getFilterMatrix() const { return m_filterMatrix; }

private:
    template <class... Source>
    static RVFilterSprite* make(const Source&... source);

    // Filter values that nothing stores into or reads.
    [[maybe_unused]] float m_firstValue = 0;
    [[maybe_unused]] float m_secondValue = 1;
    [[maybe_unused]] float m_thirdValue = 1;
    Matrix m_filterMatrix{};
};
