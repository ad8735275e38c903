#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every colour value under every alpha, one pixel each: red is the value, green its complement, blue a third
// value, alpha the row.
TEST(ImagePremultiply, ScalesEachColourByItsAlphaRoundedAndLeavesTheAlpha)
{
    constexpr int kSide = 256;
    std::vector<uint8_t> rgba;
    for (int a = 0; a < kSide; ++a) {
        for (int c = 0; c < kSide; ++c) {
            rgba.insert(rgba.end(), {uint8_t(c), uint8_t(255 - c), uint8_t((c * 7) % 256), uint8_t(a)});
        }
    }
    engine::Image image(kSide, kSide, rgba);
    image.premultiply();
    const std::vector<uint8_t>& out = image.getData();
    ASSERT_EQ(out.size(), rgba.size());
    int wrong = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (size_t k = 0; k < 3; ++k) {
            wrong += out[i + k] != uint8_t((rgba[i + k] * a + 127) / 255) ? 1 : 0;
        }
        wrong += out[i + 3] != rgba[i + 3] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    // A second call changes nothing: the image knows it is premultiplied.
    const std::vector<uint8_t> once = out;
    image.premultiply();
    EXPECT_EQ(image.getData(), once);
}

} // namespace
