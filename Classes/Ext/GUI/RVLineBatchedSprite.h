// Lines textured with a small repeating pattern that scrolls towards their end: the marches of the world map. Lines
// of one image hang under one layer, so that each image costs one draw call.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
} // namespace engine

/// A thickness of this value means the texture's pixel height; a speed of this value means no scrolling.
inline constexpr float kLineUnset = std::numeric_limits<float>::min();
/// Speeds closer than this count as the same.
inline constexpr float kLineSpeedTolerance = 0.001F;

/// One stretch of a line: a sprite whose texture rectangle is longer than the texture, so that it repeats, and whose
/// origin moves every frame while it is on screen.
class RVLineBatchedSpriteCell : public engine::Sprite {
public:
    ~RVLineBatchedSpriteCell() override = default;
    static RVLineBatchedSpriteCell* create(float speed, float halfPeriod, const engine::Rect& rect);

    void set_speed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    float getPhase() const { return m_phase; }
    const engine::Rect& getCellRect() const { return m_rect; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    engine::Rect m_rect;
    float m_phase = 0;
    float m_speed = 0;
    float m_halfPeriod = 0;
};

/// A line from a start point to an end point of its parent's space. It draws nothing itself: its cells do.
class RVLineBatchedSprite : public engine::Sprite {
public:
    ~RVLineBatchedSprite() override = default;
    void onEnter() override { engine::Sprite::onEnter(); }
    void onExit() override { engine::Sprite::onExit(); }
    /// Null when the image cannot be loaded. The image must be the one of the layer the line goes into.
    static RVLineBatchedSprite* create(const engine::Vec2& start, const engine::Vec2& end, float thickness, float speed,
                                       const std::string& imageFile);

    void change_updating_speed(float speed);
    void setColor(const engine::Color3B& color) override;

    float getLength() const { return m_length; }
    float getThickness() const { return m_thickness; }
    float getSpeed() const { return m_speed; }

    /// The widest cell, in texture pixels; a longer line has several cells end to end.
    static constexpr int kMaxCellWidth = 61440;

private:
    bool initWithLineTexture(engine::Texture2D* texture);

    engine::Vec2 m_start;
    engine::Vec2 m_end;
    float m_length = 0;
    float m_thickness = kLineUnset;
    float m_halfPeriod = 0;
    float m_speed = kLineUnset;
    float m_lineScale = 1;
};

/// The parent of every line of one image. Lines are children of its batch node, not of the layer.
class RVLineBatchedLayer : public engine::Node {
public:
    ~RVLineBatchedLayer() override = default;
    static constexpr unsigned kCapacity = 50;

    /// Null when the image cannot be loaded.
    static RVLineBatchedLayer* create(const std::string& imageFile);

    using engine::Node::addChild;
    virtual void addChild(RVLineBatchedSprite* line);
    engine::Node* getChildByTag(int tag) const override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    engine::SpriteBatchNode* getBatchNode() const { return m_batch; }

private:
    bool initWithFile(const std::string& imageFile);

    SafeObject<engine::SpriteBatchNode> m_batch;
};

/// An unbatched line over a sprite frame, in tiles of half the frame's width, with optional fading ends.
class RVLineSprite : public engine::Node {
public:
    /// Lines longer than this fade over `kFadeLength` at each end when asked to.
    static constexpr float kFadeMinLength = 800;
    static constexpr float kFadeLength = 300;

    static RVLineSprite* create(engine::SpriteFrame* frame, const engine::Vec2& start, const engine::Vec2& end,
                                float thickness, float speed, bool fade);

    void change_updating_speed(float speed);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override;

    size_t getTileCount() const { return m_quads.size(); }
    const std::vector<engine::Quad>& getQuads() const { return m_quads; }
    float getPhase() const { return m_phase; }

private:
    bool initLine(engine::SpriteFrame* frame, const engine::Vec2& start, const engine::Vec2& end, float thickness,
                  float speed, bool fade);
    void updateTexCoords();

    engine::Rect m_frameRect;
    bool m_rotated = false;
    engine::Vec2 m_start;
    engine::Vec2 m_end;
    float m_length = 0;
    float m_thickness = kLineUnset;
    float m_speed = kLineUnset;
    float m_phase = 0;
    bool m_fade = false;
    float m_tileWidth = 0;
    float m_lastTileWidth = 0;
    SafeObject<engine::Texture2D> m_texture;
    /// The atlas of tiles; emptied when the line leaves the scene.
    std::vector<engine::Quad> m_quads;
};

/// A light-sweep sprite with no behaviour of its own.
class RVSaoGuangEffectSprite : public engine::Sprite {
public:
    static RVSaoGuangEffectSprite* create(engine::SpriteFrame* frame);
};
