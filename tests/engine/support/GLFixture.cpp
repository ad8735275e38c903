#include "engine/support/GLFixture.h"

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

namespace engine::test {

namespace {

/// The GL driver is unloaded at exit, after which what it still holds looks leaked; pinning it keeps that memory
/// reachable.
void keepGLDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Every library loaded so far stays: the GL stack loads and unloads several of its own, and the leak
            // check at exit must not scan the globals of one that is gone.
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (!name.empty())
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

struct OffscreenView::Window {
    SDL_Window* window = nullptr;
};

OffscreenView::OffscreenView(int width, int height)
    : m_window(std::make_unique<Window>()), m_width(width), m_height(height)
{
    // No display is needed: the offscreen driver gives an EGL context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "SDL video: " << SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    m_window->window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window->window) {
        ADD_FAILURE() << "SDL window: " << SDL_GetError();
        return;
    }
    m_context = SDL_GL_CreateContext(m_window->window);
    if (!m_context) {
        ADD_FAILURE() << "GL context: " << SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(m_window->window, m_context);
    keepGLDriversLoaded();
}

OffscreenView::~OffscreenView()
{
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window->window)
        SDL_DestroyWindow(m_window->window);
    // The video subsystem stays up: shutting it down unloads the GL driver, whose own allocations would then be
    // reported as leaks.
}

Size OffscreenView::getFrameSize() const
{
    return Size(float(m_width), float(m_height));
}

Image OffscreenView::readPixels() const
{
    std::vector<uint8_t> pixels(size_t(m_width) * size_t(m_height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image(m_width, m_height, std::move(pixels), true);
    image.flipVertically();
    return image;
}

void GLFixture::SetUp()
{
    Clock::set(std::make_unique<SteppedClock>());
    m_view = std::make_unique<OffscreenView>(kWidth, kHeight);
    ASSERT_TRUE(m_view->isReady());
    Director::getInstance().setOpenGLView(m_view.get());
    ASSERT_NE(Director::getInstance().getRenderer(), nullptr);
}

void GLFixture::TearDown()
{
    Director::destroyInstance();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    AnimationCache::getInstance().removeAll();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::current().clear();
    m_view.reset();
    Clock::set(nullptr);
}

void GLFixture::step()
{
    Director::getInstance().mainLoop();
}

Image GLFixture::render()
{
    Director::getInstance().drawScene();
    m_frame = m_view->readPixels();
    return m_frame;
}

uint32_t GLFixture::rawPixel(float x, float y) const
{
    // Design points are pixels here; the image's rows run from the top.
    const int px = static_cast<int>(x);
    const int py = m_frame.getHeight() - 1 - static_cast<int>(y);
    return m_frame.pixelAt(px, py);
}

uint32_t GLFixture::pixel(float x, float y) const
{
    return rawPixel(x, y) | 0xFF;
}

::testing::AssertionResult colorNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::test
