// An offscreen GL ES 2 window with a stencil buffer, a director drawing into it, and pixel read-back.
#pragma once

#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine::testing {

class OffscreenView : public GLView {
public:
    Size getFrameSize() const override { return Size(640, 852); }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
    void setClipboardText(const std::string&) override {}
    std::string getClipboardText() const override { return {}; }
};

/// RGBA of a pixel in design points (origin bottom-left).
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

class OffscreenGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One window and context for the process: unloading the GL driver would hide its caches from leak checks.
        static SDL_Window* window = nullptr;
        static SDL_GLContext context = nullptr;
        if (!window) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
            window = SDL_CreateWindow("test", 0, 0, 640, 852, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            context = SDL_GL_CreateContext(window);
            ASSERT_NE(context, nullptr) << SDL_GetError();
        }
        Director::getInstance().setOpenGLView(&m_view);
        ASSERT_NE(Director::getInstance().getRenderer(), nullptr);
        m_scene = Scene::create();
        Director::getInstance().runWithScene(m_scene.get());
        Director::getInstance().setDrawingEnabled(false);
        Director::getInstance().mainLoop();
    }
    void TearDown() override
    {
        m_scene.reset();
        Director::destroyInstance();
        AutoreleasePool::current().clear();
    }

    Scene* scene() { return m_scene.get(); }

    /// Draws the running scene once and keeps the pixels.
    void draw()
    {
        Director::getInstance().drawScene();
        m_pixels.assign(640 * 852 * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 640, 852, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    Pixel at(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
    }
    /// Whether the pixel is lit (not the black clear colour).
    bool lit(int x, int y) const
    {
        const Pixel p = at(x, y);
        return p.r > 8 || p.g > 8 || p.b > 8;
    }

    OffscreenView m_view;
    RefPtr<Scene> m_scene;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine::testing
