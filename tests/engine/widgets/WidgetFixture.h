// A running scene on the offscreen screen, with fingers and a keyboard that go through the real dispatchers.
#pragma once

#include "engine/input/TextInputDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/support/GLFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

class WidgetFixture : public GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        m_scene = Scene::create();
        Director::getInstance().runWithScene(m_scene);
    }

    Scene* scene() const { return m_scene; }
    TouchDispatcher& touches() const { return *Director::getInstance().getTouchDispatcher(); }
    TextInputDispatcher& keyboard() const { return *Director::getInstance().getTextInputDispatcher(); }

    void press(Vec2 at, int finger = 1)
    {
        const TouchPoint point{finger, at};
        touches().handleTouchesBegin(std::span(&point, 1));
    }
    void move(Vec2 at, int finger = 1)
    {
        const TouchPoint point{finger, at};
        touches().handleTouchesMove(std::span(&point, 1));
    }
    void lift(Vec2 at, int finger = 1)
    {
        const TouchPoint point{finger, at};
        touches().handleTouchesEnd(std::span(&point, 1));
    }
    void tap(Vec2 at)
    {
        press(at);
        lift(at);
    }
    /// Presses at `from`, moves in even steps to `to`, running a frame after each, and lifts there.
    void drag(Vec2 from, Vec2 to, int steps = 10)
    {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (float(i) / float(steps)));
            step();
        }
        lift(to);
    }

    /// A nine-slice picture made in memory: a light border of `border` points round a darker centre.
    static Scale9Sprite* panel(uint32_t rim, uint32_t centre, int border = 6, int side = 24)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool edge = x < border || y < border || x >= side - border || y >= side - border;
                const uint32_t c = edge ? rim : centre;
                rgba.insert(rgba.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
        auto* texture = new Texture2D();
        EXPECT_TRUE(texture->initWithData(rgba, side, side, true));
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, float(side), float(side)));
        texture->release();
        const float b = float(border);
        return Scale9Sprite::createWithSpriteFrame(frame, Rect(b, b, float(side) - 2 * b, float(side) - 2 * b));
    }

    /// Keeps the last rendered frame as a picture in the build folder (or the temporary one), to look at.
    void keepPicture(const std::string& name) const
    {
        const char* build = std::getenv("RV_BUILD_DIR");
        const std::filesystem::path dir = std::filesystem::path(build ? build : ::testing::TempDir()) / "pictures";
        std::filesystem::create_directories(dir);
        m_frame.saveToFile((dir / (name + ".png")).string());
    }

private:
    Scene* m_scene = nullptr;
};

} // namespace engine::test
