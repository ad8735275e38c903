// One flying picture of a harvest fly-out: it waits, fades in, flies along a curve into the HUD, makes the HUD pulse
// the icon of its kind and removes itself.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
class SpriteBatchNode;
} // namespace engine

class MainCtiyFlyCell : public engine::Creatable<MainCtiyFlyCell, engine::Node> {
public:
    static constexpr float kSpeed = 500;
    static constexpr float kFrameSeconds = 0.07F;
    static constexpr float kStoneScale = 0.65F;
    static constexpr float kScale = 0.9F;
    /// How far apart, in x, the first control points of successive cells fan out.
    static constexpr float kFanStep = 20;
    /// Kind 3 is drawn smaller; kind 5 is one still picture.
    static constexpr int kStoneKind = 3;
    static constexpr int kStillKind = 5;

    static MainCtiyFlyCell* create(const engine::Vec2& from, const engine::Vec2& to, int kind,
                                   const std::string& picture, int frameCount, engine::SpriteBatchNode* batch,
                                   float delay);
    ~MainCtiyFlyCell() override;
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }

    bool initFlyCell(const engine::Vec2& from, const engine::Vec2& to, int kind, const std::string& picture,
                     int frameCount, engine::SpriteBatchNode* batch, float delay);
    /// The end of the flight.
    void deleteFlyCell();

    /// The x offset of the first control point for a start delay: successive cells alternate sides.
    static float fanOffset(float delay);

    engine::Sprite* getSprite() const { return m_sprite; }
    int getKind() const { return m_kind; }

private:
    engine::SpriteBatchNode* m_batchNode = nullptr;
    SafeObject<engine::Sprite> m_sprite;
    int m_kind = 0;
};
