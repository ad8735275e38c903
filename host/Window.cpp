/*
 * Opens an SDL window with an OpenGL ES 2 context, visible or offscreen, and serves the frame,
 * keyboard and clipboard needs of the game on it. Opening runs in a fixed order: choose the video
 * driver, start SDL's video, set the GL attributes, create the window, then its context. The
 * headless flag, kept from opening, later decides whether frames are swapped and whether the
 * system clipboard is touched. Sizes come in two units, window points and drawable pixels, which
 * differ on high-density screens.
 */
#include "host/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace host {

namespace {

constexpr int kStencilBits = 8;
constexpr int kColourBits = 8;

// A variable that is set but empty counts as no display.
bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

/// Keeps the GL driver's modules loaded for the life of the process. The driver allocates once and never frees;
/// unloaded with the last window, those blocks would turn into leaks, and a later window would load it all again.
void pinDriverModules()
{
    // Works only on modules already in memory, so it has to run after the context exists.
    // RTLD_NOLOAD loads nothing new and RTLD_NODELETE marks the resident module as permanent;
    // returning 0 keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.ends_with("_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

std::unique_ptr<Window> Window::open(int width, int height, bool headless, std::string* error)
{
    const auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    // Headless overrides any SDL_VIDEODRIVER from the environment. Otherwise a value set there
    // skips the display check, as that driver may need neither variable.
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else if (!hasDisplay() && !std::getenv("SDL_VIDEODRIVER")) {
        return fail("there is no display to open a window on (DISPLAY is not set); run with --headless");
    } else {
        // ES 2 over EGL on X11 too, as on the phone.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        return fail(headless ? "no offscreen drawing: " + why
                             : "cannot open a window on this display (" + why + "); run with --headless");
    }

    // Created only once SDL's video has started, because the destructor stops it again. From here
    // each early return cleans up through the destructor, with the error text already copied.
    std::unique_ptr<Window> window(new Window);
    window->m_headless = headless;
    if (!headless) {
        // Keep the asked aspect, shrunk into the usable part of the screen.
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // The cap of 1.0 means a window is shrunk but not enlarged: 640x1136 on a usable
            // 1000x568 gives a fit of 0.5 and a window of 320x568.
            const double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
            width = std::max(1, int(width * fit));
            height = std::max(1, int(height * fit));
        }
    }
    // SDL reads these when it creates the window and context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    window->m_window =
        SDL_CreateWindow("Ravenmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->m_window)
        return fail(headless ? std::string("no offscreen window: ") + SDL_GetError()
                             : std::string("cannot open a window (") + SDL_GetError() + "); run with --headless");
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context)
        return fail(std::string("no OpenGL ES 2 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    pinDriverModules();
    // Offscreen frames do not wait for a screen refresh; visible ones swap in step with it.
    SDL_GL_SetSwapInterval(headless ? 0 : 1);
    // SDL 2 may switch text input on when video starts, so it is stopped until setIMEKeyboardState
    // asks for it.
    SDL_StopTextInput();
    return window;
}

// Undoes opening in reverse, as the context needs its window and both need SDL's video. The null
// checks cover a window whose opening stopped halfway.
Window::~Window()
{
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Pixels of the drawable, not window points.
engine::Size Window::getFrameSize() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return engine::Size(float(w), float(h));
}

// Returns 0 when the display or its density is unknown, so callers must not divide by it
// unchecked.
float Window::getDPI() const
{
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
        return 0;
    return std::max(diagonal, 0.0f);
}

void Window::swapBuffers()
{
    // Without the swap, a headless frame stays in the back buffer, where readPixels finds it. In a
    // visible window the back buffer's content is not guaranteed after a swap, so read before it.
    if (!m_headless)
        SDL_GL_SwapWindow(m_window);
}

void Window::setIMEKeyboardState(bool open)
{
    m_keyboardOpen = open;
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::setClipboardText(const std::string& text)
{
    m_clipboard = text;
    if (!m_headless)
        SDL_SetClipboardText(text.c_str());
}

std::string Window::getClipboardText() const
{
    // The own copy stands in when headless or when the system clipboard has no text.
    if (m_headless || !SDL_HasClipboardText())
        return m_clipboard;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL hands over an allocated string that the caller must release with SDL_free.
    SDL_free(text);
    return result;
}

void Window::resize(int width, int height)
{
    // Takes points and, unlike opening, does not fit the size to the screen.
    SDL_SetWindowSize(m_window, width, height);
}

float Window::pixelsPerPoint() const
{
    int points = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &points, &h);
    const engine::Size pixels = getFrameSize();
    // A drawable 640 pixels wide in a window of 320 points gives 2; a window without width gives 1
    // instead of a division by zero.
    return points > 0 ? pixels.width / float(points) : 1.0f;
}

engine::Image Window::readPixels() const
{
    const engine::Size size = getFrameSize();
    const int w = int(size.width);
    const int h = int(size.height);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    // Rows without padding match the buffer's w * h * 4 bytes. With an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The screen is opaque, whatever alpha the blending left in the buffer.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0xFF;
    engine::Image image(w, h, std::move(pixels));
    // OpenGL delivers the bottom row first, while the image wants the top row first.
    image.flipVertically();
    return image;
}

} // namespace host
