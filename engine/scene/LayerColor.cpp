#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

bool LayerColor::init()
{
    const Size size = Director::getInstance().getWinSize();
    return init(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::init(const Color4B& color)
{
    const Size size = Director::getInstance().getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize({width, getContentSize().height});
}

void LayerColor::changeHeight(float height)
{
    setContentSize({getContentSize().width, height});
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize({width, height});
}

std::optional<Rect> LayerColor::getDrawBounds() const
{
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height);
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    const Color3B& c = getDisplayedColor();
    const Color4B color(c.r, c.g, c.b, opacity);
    const Size& size = getContentSize();
    // The white texel makes the colour itself; the blend is the straight-alpha one.
    const Quad quad{
        {{0, 0}, color, {0, 0}},
        {{size.width, 0}, color, {1, 0}},
        {{0, size.height}, color, {0, 1}},
        {{size.width, size.height}, color, {1, 1}},
    };
    DrawState state;
    state.blend = m_blendFunc;
    renderer.submitQuads(state, std::span(&quad, 1), transform);
}

} // namespace engine
