/*
 * Builds nine-slice panels and applies their picture, insets and blend function, leaving other
 * names to NodeLoader. propertySpec sets the type a text is parsed to, and onHandleProperty reads
 * the value with the accessor of that type, so the two must agree on each name. findPicture turns
 * a name into a frame, and onResolvedSize hands the panel the size that the layout settled on.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Scale9SpriteLoader* Scale9SpriteLoader::loader()
{
    auto* result = new Scale9SpriteLoader();
    result->autorelease();
    return result;
}

Node* Scale9SpriteLoader::createNode(Node* parent, LayoutReader& reader)
{
    return Scale9Sprite::create();
}

std::optional<PropertySpec> Scale9SpriteLoader::propertySpec(std::string_view name) const
{
    if (name == "image")
        return PropertySpec{PropertyType::SpriteFrame};
    if (name == "insets")
        return PropertySpec{PropertyType::Insets};
    if (name == "blendFunc")
        return PropertySpec{PropertyType::Blend};
    return NodeLoader::propertySpec(name);
}

SpriteFrame* Scale9SpriteLoader::findPicture(const std::string& name, LayoutReader& reader)
{
    // A frame of a loaded sheet wins over an image file of the same name; the file is tried only
    // when no frame is found.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name))
        return frame;
    if (Texture2D* texture = TextureCache::getInstance().addImage(name))
        return SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize()));
    reader.reportMissingFile("picture", name);
    return nullptr;
}

bool Scale9SpriteLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                          LayoutReader& reader)
{
    auto* panel = dynamic_cast<Scale9Sprite*>(node);
    if (!panel)
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "image") {
        // When no picture is found, findPicture has already told the reader. The panel is left as
        // it was and the property still counts as handled.
        if (SpriteFrame* frame = findPicture(value.asString(), reader)) {
            // A new panel takes the picture's size; one that already has a size keeps it.
            const bool sized = panel->getContentSize().width > 0 || panel->getContentSize().height > 0;
            // The size is copied before the frame changes, so that it can be put back afterwards.
            // One side above zero is enough to keep it: a panel of 200 by 0 stays 200 by 0, and
            // only 0 by 0 gives way to the picture's size.
            const Size size = panel->getContentSize();
            panel->setSpriteFrame(frame);
            panel->setContentSize(sized ? size : panel->getOriginalSize());
        }
    } else if (name == "insets") {
        const layout::Padding insets = value.asInsets();
        panel->setInsetLeft(insets.left);
        panel->setInsetTop(insets.top);
        panel->setInsetRight(insets.right);
        panel->setInsetBottom(insets.bottom);
    } else if (name == "blendFunc") {
        panel->setBlendFunc(value.asBlendFunc());
    } else {
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    }
    return true;
}

void Scale9SpriteLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    // explicitSize plays no part for a panel: a size from the content becomes the preferred size
    // just as a set one does.
    if (auto* panel = dynamic_cast<Scale9Sprite*>(node))
        panel->setPreferredSize(size);
    else
        NodeLoader::onResolvedSize(node, size, explicitSize);
}

} // namespace engine
