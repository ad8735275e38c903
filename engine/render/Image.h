// Decoded pixels: loaded with SDL2_image (PNG, JPEG, WebP), saved as PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Image {
public:
    /// Null image.
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied = false);

    /// False, with one log line naming the file, for a missing, malformed or cut-off image.
    bool initWithFile(const std::string& path);
    bool initWithData(std::span<const uint8_t> bytes, std::string_view source);

    /// Writes a PNG (straight alpha); false with one log line when it cannot.
    bool saveToFile(const std::string& path) const;
    /// Multiplies colour by alpha once; later calls do nothing.
    void premultiply();
    /// Turns rows upside down (GL read-back gives the bottom row first).
    void flipVertically();

    bool isNull() const { return m_width == 0 || m_height == 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isPremultiplied() const { return m_premultiplied; }
    /// RGBA rows, top row first.
    const std::vector<uint8_t>& getData() const { return m_rgba; }
    std::vector<uint8_t>& getData() { return m_rgba; }
    /// The RGBA of one pixel; (0, 0) is the top left.
    uint32_t pixelAt(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    std::vector<uint8_t> m_rgba;
};

} // namespace engine
