/*
 * Owns one GL texture name and uploads 8-bit RGBA pixels to it. The init variants all end in the
 * same upload path, which checks the size, replaces the old texture and sets sampling to linear
 * and clamped. Whatever binds a texture here goes behind the renderer's back, so it then tells the
 * renderer to forget its cached GL state; otherwise the renderer could skip a bind it needs and
 * draw with the wrong texture. The GL context must be current for uploads, parameter changes and
 * destruction.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

namespace {
constexpr size_t kBytesPerPixel = 4;

// Works on the currently bound texture. Only level 0 is given, so the minifying filter must be one
// without mipmaps.
void upload(int width, int height, const void* pixels)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
} // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    deleteTexture();
}

// A name of 0 means no texture, which makes a second call harmless.
void Texture2D::deleteTexture()
{
    if (m_name) {
        glDeleteTextures(1, &m_name);
        m_name = 0;
    }
}

bool Texture2D::initWithImage(const Image& image)
{
    if (image.isNull()) {
        logError("Texture2D: no pixels to upload");
        return false;
    }
    if (image.isPremultiplied())
        return initWithData(image.getData(), image.getWidth(), image.getHeight(), true);
    // Premultiplies a copy because the caller's image is const. Either way the texture ends up
    // with premultiplied pixels.
    Image premultiplied = image;
    premultiplied.premultiply();
    return initWithData(premultiplied.getData(), image.getWidth(), image.getHeight(), true);
}

bool Texture2D::initWithData(std::span<const uint8_t> rgba, int pixelsWide, int pixelsHigh, bool premultipliedAlpha)
{
    // The sides are checked before the casts, since a negative int would become a huge size_t. A 2
    // x 3 texture needs exactly 2 * 3 * 4 = 24 bytes.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || rgba.size() != size_t(pixelsWide) * size_t(pixelsHigh) * kBytesPerPixel) {
        logError("Texture2D: {} bytes do not make {} x {} pixels", rgba.size(), pixelsWide, pixelsHigh);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The limit is skipped when the query leaves it at 0.
    if (maxSize > 0 && (pixelsWide > maxSize || pixelsHigh > maxSize)) {
        logError("Texture2D: {} x {} is larger than the largest texture, {}", pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    // Deleted only after the checks have passed, so rejected input leaves the old texture usable.
    // A successful call yields a new name, and earlier filter and wrap settings are lost.
    deleteTexture();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload(pixelsWide, pixelsHigh, rgba.data());
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_premultipliedAlpha = premultipliedAlpha;
    if (Renderer* renderer = Director::getInstance().getRenderer())
        renderer->invalidateState();
    return true;
}

bool Texture2D::initEmpty(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    // Zeroed pixels make the target start as transparent black; storage allocated without data
    // would have undefined contents.
    const std::vector<uint8_t> clear(size_t(pixelsWide) * size_t(pixelsHigh) * kBytesPerPixel, 0);
    return initWithData(clear, pixelsWide, pixelsHigh, true);
}

// Overwrites the existing storage, so the name, filters and wrap mode survive. Returns false
// without logging when there is no texture yet or the byte count differs.
bool Texture2D::updateData(std::span<const uint8_t> rgba)
{
    if (!m_name || rgba.size() != size_t(m_pixelsWide) * size_t(m_pixelsHigh) * kBytesPerPixel)
        return false;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_pixelsWide, m_pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (Renderer* renderer = Director::getInstance().getRenderer())
        renderer->invalidateState();
    return true;
}

// Design points equal pixels here: a 64 x 32 texture measures 64 x 32 points.
Size Texture2D::getContentSize() const
{
    return getContentSizeInPixels();
}

namespace {
// Does nothing before the texture is initialised, so a filter chosen too early is not remembered.
void setFilter(uint32_t name, GLint filter)
{
    if (!name)
        return;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (Renderer* renderer = Director::getInstance().getRenderer())
        renderer->invalidateState();
}
} // namespace

void Texture2D::setAliasTexParameters()
{
    setFilter(m_name, GL_NEAREST);
}

void Texture2D::setAntiAliasTexParameters()
{
    setFilter(m_name, GL_LINEAR);
}

// Core ES 2 can sample a repeating texture only when both sides are powers of two, such as 64 x
// 128.
void Texture2D::setRepeat(bool repeat)
{
    if (!m_name)
        return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (Renderer* renderer = Director::getInstance().getRenderer())
        renderer->invalidateState();
}

// Null while the director has no renderer. The renderer owns the texture.
Texture2D* Texture2D::white()
{
    Renderer* renderer = Director::getInstance().getRenderer();
    return renderer ? renderer->getWhiteTexture() : nullptr;
}

} // namespace engine
