// The drawing surface: an SDL2 window with an OpenGL ES 2 context over EGL, or an offscreen one for headless runs.
#pragma once

#include "engine/platform/GLView.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace host {

class Window final : public engine::GLView {
public:
    /// Opens a window of about `width` x `height` pixels (shrunk to fit a real screen). Null, with the reason, when
    /// there is no display or no ES 2 context.
    static std::unique_ptr<Window> open(int width, int height, bool headless, std::string* error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Size getFrameSize() const override;
    /// The density of the display the window is on; 0 offscreen or when the display does not say.
    float getDPI() const override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    void setClipboardText(const std::string& text) override;
    std::string getClipboardText() const override;
    void end() override { m_endRequested = true; }

    bool isHeadless() const { return m_headless; }
    bool isEndRequested() const { return m_endRequested; }
    bool isKeyboardOpen() const { return m_keyboardOpen; }
    /// Resizes the drawable (the gallery's sizes); the director must then re-read the frame size.
    void resize(int width, int height);
    /// Window points to drawable pixels (differs on a high-density screen).
    float pixelsPerPoint() const;
    /// The back buffer, top row first.
    engine::Image readPixels() const;
    SDL_Window* sdlWindow() const { return m_window; }

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_headless = false;
    bool m_endRequested = false;
    bool m_keyboardOpen = false;
    /// The offscreen driver has no clipboard of its own.
    std::string m_clipboard;
};

} // namespace host
