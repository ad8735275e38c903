/*
 * Builds autoreleased sprites from an image file, a part of one, or a sprite frame, with one
 * template behind the create methods. The template passes its arguments on unchanged, so
 * overloading picks the init that fits them.
 */
#include "Ext/GUI/RVFilterSprite.h"

#include "engine/scene/SpriteFrameCache.h"

#include <new>

template <class... Source>
RVFilterSprite* RVFilterSprite::make(const Source&... source)
{
    auto* sprite = new (std::nothrow) RVFilterSprite();
    if (!sprite) {
        return nullptr;
    }
    if (!sprite->init(source...)) {
        // Not in the autorelease pool yet, so the failed sprite is deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

RVFilterSprite* RVFilterSprite::create(const std::string& file, const engine::Rect& rect)
{
    return make(file, rect);
}

RVFilterSprite* RVFilterSprite::create(const std::string& file)
{
    return make(file);
}

RVFilterSprite* RVFilterSprite::createWithSpriteFrameName(std::string_view frameName)
{
    return createWithSpriteFrame(engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

RVFilterSprite* RVFilterSprite::createWithSpriteFrame(engine::SpriteFrame* frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    return make(frame);
}

void RVFilterSprite::draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags)
{
    engine::Sprite::draw(renderer, transform, flags);
}
