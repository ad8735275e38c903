/*
 * Builds sprites and applies their picture, flips and blend function, passing other names on to
 * NodeLoader. The type that propertySpec gives a name decides which accessor onHandleProperty may
 * call on the value. onResolvedSize fits the picture to a set size by scaling, which needs a
 * content size above zero on both sides at that moment.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

SpriteLoader* SpriteLoader::loader()
{
    auto* result = new SpriteLoader();
    result->autorelease();
    return result;
}

Node* SpriteLoader::createNode(Node* parent, LayoutReader& reader)
{
    return Sprite::create();
}

std::optional<PropertySpec> SpriteLoader::propertySpec(std::string_view name) const
{
    if (name == "image")
        return PropertySpec{PropertyType::SpriteFrame};
    if (name == "flipX" || name == "flipY")
        return PropertySpec{PropertyType::Check};
    if (name == "blendFunc")
        return PropertySpec{PropertyType::Blend};
    return NodeLoader::propertySpec(name);
}

bool SpriteLoader::showPicture(Sprite* sprite, const std::string& name, LayoutReader& reader)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name)) {
        sprite->setDisplayFrame(frame);
        return true;
    }
    // Only a name that matches no sprite frame is loaded as an image file. The rect then spans the
    // whole texture, from its origin to its content size.
    if (Texture2D* texture = TextureCache::getInstance().addImage(name)) {
        sprite->setTexture(texture);
        sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
        return true;
    }
    reader.reportMissingFile("picture", name);
    return false;
}

bool SpriteLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                    LayoutReader& reader)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite)
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    // The result is not passed on: a missing picture is reported to the reader, yet the property
    // counts as handled.
    if (name == "image")
        showPicture(sprite, value.asString(), reader);
    else if (name == "flipX")
        sprite->setFlipX(value.asBool());
    else if (name == "flipY")
        sprite->setFlipY(value.asBool());
    else if (name == "blendFunc")
        sprite->setBlendFunc(value.asBlendFunc());
    else
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    return true;
}

void SpriteLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    const Size own = node->getContentSize();
    // A size that came with the content needs no scaling, and a side of zero would be a division
    // by zero below.
    if (!explicitSize || own.width <= 0 || own.height <= 0)
        return;
    // The scale already on the node stays in as a factor. A picture of 50 by 40 at scale 2,
    // resolved to 100 by 20, ends at scale 4 across (2 * 100 / 50) and 1 down (2 * 20 / 40).
    node->setScale(node->getScaleX() * size.width / own.width, node->getScaleY() * size.height / own.height);
}

} // namespace engine
