// The offscreen GL fixture with a running scene to add nodes to, and pixels as channels.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/support/GLFixture.h"

#include <ostream>

namespace engine::testing {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

class SceneFixture : public engine::test::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_scene = Scene::create();
        Director::getInstance().runWithScene(m_scene.get());
        step();
    }
    void TearDown() override
    {
        m_scene.reset();
        GLFixture::TearDown();
    }

    Scene* scene() { return m_scene.get(); }
    /// Draws the running scene once and keeps the pixels.
    void draw() { render(); }
    /// A pixel of the last draw, in design points from the bottom left.
    Pixel at(int x, int y) const
    {
        const uint32_t p = rawPixel(float(x), float(y));
        return {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    }
    /// Whether the pixel is lit (not the black clear colour).
    bool lit(int x, int y) const
    {
        const Pixel p = at(x, y);
        return p.r > 8 || p.g > 8 || p.b > 8;
    }

    RefPtr<Scene> m_scene;
};

} // namespace engine::testing
