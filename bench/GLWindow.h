// The window of the benchmarks that drive the engine themselves: a hidden one with a GL ES 2 context, offscreen
// where there is no display, and the engine's view of it.
#pragma once

#include "engine/platform/GLView.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

/// The engine's view of the window, of a fixed size.
class BenchView : public engine::GLView {
public:
    BenchView(SDL_Window* window, engine::Size size) : m_window(window), m_size(size) {}
    engine::Size getFrameSize() const override { return m_size; }
    void swapBuffers() override { SDL_GL_SwapWindow(m_window); }
    void setIMEKeyboardState(bool) override {}
    void setClipboardText(const std::string&) override {}
    std::string getClipboardText() const override { return {}; }

private:
    SDL_Window* m_window = nullptr;
    engine::Size m_size;
};

struct GLWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

/// The video, and a hidden window of the size with a GL ES 2 context with a stencil buffer that does not wait for
/// the display; false, once it has said why as `program`, when there is none.
inline bool openGLWindow(const char* program, int width, int height, GLWindow& out)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: no video: %s\n", program, SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    out.window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    out.context = out.window ? SDL_GL_CreateContext(out.window) : nullptr;
    if (!out.context) {
        std::fprintf(stderr, "%s: no GL ES 2 context: %s\n", program, SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

inline void closeGLWindow(GLWindow& gl)
{
    SDL_GL_DeleteContext(gl.context);
    SDL_DestroyWindow(gl.window);
    SDL_Quit();
}

} // namespace bench
