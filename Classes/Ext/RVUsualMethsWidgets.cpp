// Grey and lightened sprites and sprites fitted into a square.
#include "Ext/RVUsualMeths.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>

namespace {

/// Luminance into red, green and blue, alpha kept: a 4 x 4 matrix in column order, then one 0.
const std::vector<float> kGreyMatrix = {
    0.299F, 0.299F, 0.299F, 0, 0.587F, 0.587F, 0.587F, 0, 0.114F, 0.114F, 0.114F, 0, 0, 0, 0, 1, 0,
};
constexpr int kLighten = 50;

// Program and uniform change together, since the matrix belongs to the colour-matrix program.
// Turning grey off sets the standard program, not whichever one the sprite had before.
void applyGrey(engine::Sprite* sprite, bool grey)
{
    engine::ShaderCache& shaders = engine::ShaderCache::getInstance();
    if (grey) {
        sprite->setShaderProgram(shaders.getProgram(engine::ShaderCache::kColorMatrix));
        sprite->setCustomUniform(kGreyMatrix);
    } else {
        sprite->setShaderProgram(shaders.getProgram(engine::ShaderCache::kPositionTextureColor));
        sprite->setCustomUniform({});
    }
}

} // namespace

// A sprite is changed alone, and its children stay as they are. For another node the direct child
// sprites change, and `recursive` goes down only through children that are not sprites.
void RVUsualMeths::makeSpriteGray(engine::Node* node, bool grey, bool recursive)
{
    if (!node) {
        return;
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        applyGrey(sprite, grey);
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            applyGrey(sprite, grey);
        } else if (recursive) {
            makeSpriteGray(child, grey, recursive);
        }
    }
}

// Draws the sprite into a texture, changes the pixels and returns a new sprite made from them, so
// later changes to the original do not show. Without `lighten` the result is grey. Callers must
// expect null when the target or texture fails.
engine::Sprite* RVUsualMeths::setSpriteLightGray(engine::Sprite* sprite, bool lighten)
{
    if (!sprite) {
        return nullptr;
    }
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    // Changed only for the drawing; both the early return and the normal path put the old anchor
    // back.
    sprite->setAnchorPoint({0, 0});
    const engine::Size size = sprite->getContentSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) {
        sprite->setAnchorPoint(anchor);
        return nullptr;
    }
    target->begin();
    sprite->visit();
    target->end();
    sprite->setAnchorPoint(anchor);
    engine::Image image = target->newImage();
    std::vector<uint8_t>& pixels = image.getData();
    // Steps by pixels of four bytes and leaves the fourth untouched; the bound keeps all four
    // inside the data.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (lighten) {
            for (size_t c = 0; c < 3; ++c) {
                // The sum is an int, so 230 + 50 is held at 255 instead of wrapping round to 24.
                pixels[i + c] = static_cast<uint8_t>(std::min(pixels[i + c] + kLighten, 255));
            }
        } else {
            // Computed before the three writes, which overwrite its inputs. The weights add up to
            // 0.9, so white comes out as 229.
            const auto g = static_cast<uint8_t>(0.2 * pixels[i] + 0.4 * pixels[i + 1] + 0.3 * pixels[i + 2]);
            pixels[i] = g;
            pixels[i + 1] = g;
            pixels[i + 2] = g;
        }
    }
    engine::RefPtr<engine::Texture2D> texture = new engine::Texture2D();
    texture->release();
    if (!texture->initWithImage(image)) {
        return nullptr;
    }
    return engine::Sprite::createWithTexture(texture.get());
}

// The smaller ratio keeps the proportions: 200 x 100 into 50 gets scale 0.25 and shows as 50 x 25.
// Without `force` a sprite that already fits keeps its present scale; with it, small ones are
// enlarged too.
engine::Sprite* RVUsualMeths::setSpriteMaxSize(engine::Sprite* sprite, int size, bool force)
{
    if (!sprite) {
        return nullptr;
    }
    const engine::Size content = sprite->getContentSize();
    if (!force && content.width <= static_cast<float>(size) && content.height <= static_cast<float>(size)) {
        return sprite;
    }
    if (content.width <= 0 || content.height <= 0) {
        return sprite; // nothing to fit
    }
    const double scale =
        std::min(static_cast<double>(size) / content.width, static_cast<double>(size) / content.height);
    sprite->setScale(static_cast<float>(scale));
    return sprite;
}
