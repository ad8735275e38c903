// The light over the world map: a layout whose node "main_starlightFX" carries the particle effect of that name.
#pragma once

#include "Ext/GUI/LayoutBindings.h"

#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"

class Sunshine : public engine::Creatable<Sunshine, engine::Node>, public LayoutBinder {
public:
    ~Sunshine() override = default;
    static constexpr const char* kLayout = "MainUILightFX";
    static constexpr const char* kParticle = "main_starlightFX";

    virtual bool init();
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;
};

/// A parallax layer whose children follow the movement of the node two levels above it (the map under a scene),
/// each at its own rate.
class RVCloudLayer : public engine::Creatable<RVCloudLayer, engine::ParallaxNode> {
public:
    ~RVCloudLayer() override = default;
    /// Where a child with that ratio and offset stands when the followed node is at `position` with `scale`.
    static engine::Vec2 placeOf(const engine::Vec2& position, const engine::Vec2& scale, const engine::Vec2& ratio,
                                const engine::Vec2& offset, const engine::Size& screen);

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
};
