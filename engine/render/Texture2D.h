// A GL texture with its size in pixels and in design points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    /// Uploads the image's pixels (RGBA, premultiplied when the image says so).
    bool initWithImage(const Image& image);
    /// Tightly packed RGBA rows, bottom row last.
    bool initWithData(std::span<const uint8_t> rgba, int pixelsWide, int pixelsHigh, bool premultipliedAlpha);
    /// An empty texture for render targets.
    bool initEmpty(int pixelsWide, int pixelsHigh);
    /// Replaces all pixels; the size must match.
    bool updateData(std::span<const uint8_t> rgba);

    /// The GL name.
    uint32_t getName() const { return m_name; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    /// In design points: pixels divided by the content scale of the texture (1: one pixel per point).
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(float(m_pixelsWide), float(m_pixelsHigh)); }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultipliedAlpha = premultiplied; }
    /// Nearest-neighbour sampling.
    void setAliasTexParameters();
    /// Linear sampling (the default).
    void setAntiAliasTexParameters();
    void setRepeat(bool repeat);
    /// The key the texture cache knows it by (its path), or empty.
    const std::string& getKey() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    /// The texture of one white pixel, for untextured drawing.
    static Texture2D* white();

private:
    void deleteTexture();
    uint32_t m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    bool m_premultipliedAlpha = true;
    std::string m_key;
};

} // namespace engine
