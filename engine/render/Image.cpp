/*
 * Decodes, edits and encodes pixels kept as packed rows of four bytes, R, G, B, A, with the top
 * row first. Loading from a path reads the bytes and passes them to the in-memory loader, which
 * empties the image before it decodes and fills the fields only after every step has worked. One
 * flag records whether colour is already multiplied by alpha; `premultiply` sets it, and
 * `saveToFile` reads it to undo the multiplication in a copy.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied)
    : m_width(width), m_height(height), m_premultiplied(premultiplied), m_rgba(std::move(rgba))
{
    // The buffer must fit the size exactly: 2 x 3 pixels need 24 bytes. The sides are widened to
    // size_t before multiplying, so that the product is not computed in int. A mismatch leaves a
    // null image.
    if (m_width < 0 || m_height < 0 || m_rgba.size() != size_t(m_width) * size_t(m_height) * kBytesPerPixel) {
        logError("Image: {} bytes do not make {} x {} pixels", m_rgba.size(), width, height);
        *this = Image();
    }
}

bool Image::initWithFile(const std::string& path)
{
    const auto bytes = readResource(path);
    if (!bytes) {
        logError("{}: cannot read the image", path);
        return false;
    }
    return initWithData(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path);
}

bool Image::initWithData(std::span<const uint8_t> bytes, std::string_view source)
{
    *this = Image();
    if (bytes.empty()) {
        logError("{}: empty image", source);
        return false;
    }
    // The stream borrows `bytes`, so they must stay alive until decoding is done. The 1 passed to
    // IMG_Load_RW makes it close the stream, also on failure.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!loaded) {
        logError("{}: malformed image: {}", source, IMG_GetError());
        return false;
    }
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, and the packed formats are defined by value.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        logError("{}: cannot convert the image: {}", source, SDL_GetError());
        return false;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    // Rows are copied one at a time because a surface may pad them: with a width of 3 and a pitch
    // of 16, 12 bytes are copied and 4 skipped.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * kBytesPerPixel);
    SDL_LockSurface(rgba.get());
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + size_t(y) * size_t(rgba->pitch), size_t(width) * kBytesPerPixel,
                    pixels.begin() + static_cast<long>(size_t(y) * size_t(width) * kBytesPerPixel));
    SDL_UnlockSurface(rgba.get());
    m_width = width;
    m_height = height;
    m_premultiplied = false;
    m_rgba = std::move(pixels);
    return true;
}

bool Image::saveToFile(const std::string& path) const
{
    if (isNull()) {
        logError("{}: cannot save an empty image", path);
        return false;
    }
    // The surface below uses this memory without copying it, so the vector must outlive the
    // surface.
    std::vector<uint8_t> straight = m_rgba;
    if (m_premultiplied) {
        for (size_t i = 0; i < straight.size(); i += kBytesPerPixel) {
            // Division rounds to nearest: colour 64 at alpha 128 gives (64 * 255 + 64) / 128 =
            // 128. Alpha 0 is skipped, as it cannot be divided by, and a colour above its alpha is
            // capped at 255.
            const unsigned a = straight[i + 3];
            for (size_t c = 0; c < 3 && a > 0; ++c)
                straight[i + c] = static_cast<uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), m_width, m_height, 32,
                                                          m_width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logError("{}: cannot save the image: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

void Image::premultiply()
{
    if (m_premultiplied)
        return;
    // Through a pointer: every texture of the game passes here as it loads.
    uint8_t* pixel = m_rgba.data();
    uint8_t* const end = pixel + m_rgba.size() / kBytesPerPixel * kBytesPerPixel;
    for (; pixel != end; pixel += kBytesPerPixel) {
        const unsigned a = pixel[3];
        if (a == 255)
            continue; // (c * 255 + 127) / 255 is c
        // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
        for (size_t c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>((pixel[c] * a + 127) / 255);
    }
    m_premultiplied = true;
}

void Image::flipVertically()
{
    // Only the upper half is walked, as each swap places two rows. With 5 rows, 0 trades with 4
    // and 1 with 3, while row 2 stays.
    const size_t row = size_t(m_width) * kBytesPerPixel;
    for (int y = 0; y < m_height / 2; ++y)
        std::swap_ranges(m_rgba.begin() + static_cast<long>(size_t(y) * row),
                         m_rgba.begin() + static_cast<long>(size_t(y + 1) * row),
                         m_rgba.begin() + static_cast<long>(size_t(m_height - 1 - y) * row));
}

uint32_t Image::pixelAt(int x, int y) const
{
    // Outside the image the result is 0, which a fully transparent black pixel also gives.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // Red lands in the top byte and alpha in the lowest: bytes 11, 22, 33, 44 in hex give
    // 0x11223344.
    const size_t i = (size_t(y) * size_t(m_width) + size_t(x)) * kBytesPerPixel;
    return uint32_t(m_rgba[i]) << 24 | uint32_t(m_rgba[i + 1]) << 16 | uint32_t(m_rgba[i + 2]) << 8 | m_rgba[i + 3];
}

} // namespace engine
