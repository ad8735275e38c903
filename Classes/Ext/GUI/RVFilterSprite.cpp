#include "Ext/GUI/RVFilterSprite.h"

#include "engine/scene/SpriteFrameCache.h"

template <class... Source>
RVFilterSprite* RVFilterSprite::make(const Source&... source)
{
    auto* sprite = new RVFilterSprite();
    if (!sprite->init(source...)) {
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
