// A test fixture with an offscreen GL ES 2 context (with stencil) and a director that draws into it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

/// An offscreen window of the given pixel size; the director's view while the fixture lives.
class OffscreenView : public GLView {
public:
    OffscreenView(int width, int height);
    ~OffscreenView() override;
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    bool isReady() const { return m_context != nullptr; }
    Size getFrameSize() const override;
    void swapBuffers() override {}
    void setIMEKeyboardState(bool open) override { m_keyboardOpen = open; }
    void setClipboardText(const std::string& text) override { m_clipboard = text; }
    std::string getClipboardText() const override { return m_clipboard; }

    bool isKeyboardOpen() const { return m_keyboardOpen; }
    /// The back buffer, top row first.
    Image readPixels() const;

private:
    struct Window;
    std::unique_ptr<Window> m_window;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_keyboardOpen = false;
    std::string m_clipboard;
};

/// A 640 x 852 design screen at one pixel per point, with a stepped clock. Tests draw with `render()` and read pixels
/// in design points, origin at the bottom left.
class GLFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 852;

    void SetUp() override;
    void TearDown() override;

    /// Runs one frame of the director (updates and a draw).
    void step();
    /// Draws the running scene and reads the frame back.
    Image render();
    /// The colour of a design point of the last `render`, as 0xRRGGBBFF: the screen shows no alpha.
    uint32_t pixel(float x, float y) const;
    /// The same with the frame buffer's alpha.
    uint32_t rawPixel(float x, float y) const;

    std::unique_ptr<OffscreenView> m_view;
    Image m_frame;
};

/// 0xRRGGBBAA with a tolerance on each channel.
::testing::AssertionResult colorNear(uint32_t actual, uint32_t expected, int tolerance = 3);

} // namespace engine::test
