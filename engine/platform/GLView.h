// What the host provides to the engine: the drawing surface and a few services of the window system.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

class GLView {
public:
    virtual ~GLView() = default;

    /// The drawable size in pixels.
    virtual Size getFrameSize() const = 0;
    /// The screen's density in dots per inch; 0 when the window system cannot tell.
    virtual float getDPI() const { return 0; }
    /// Shows the drawn frame. Called once per frame by the director when something was drawn.
    virtual void swapBuffers() = 0;
    /// Opens or closes the on-screen keyboard (or text input of the window system).
    virtual void setIMEKeyboardState(bool open) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string getClipboardText() const = 0;
    /// The host ends its loop after the current frame.
    virtual void end() {}
};

} // namespace engine
