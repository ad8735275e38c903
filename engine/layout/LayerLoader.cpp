#include "engine/layout/LayerLoader.h"

#include "engine/scene/Layer.h"

namespace engine {

LayerLoader* LayerLoader::loader()
{
    auto* result = new LayerLoader();
    result->autorelease();
    return result;
}

Node* LayerLoader::createNode(Node* parent, LayoutReader& reader)
{
    return Layer::create();
}

std::optional<PropertySpec> LayerLoader::propertySpec(std::string_view name) const
{
    if (name == "touchEnabled" || name == "keypadEnabled" || name == "swallowsTouches")
        return PropertySpec{PropertyType::Check};
    if (name == "touchPriority")
        return PropertySpec{PropertyType::Integer};
    return NodeLoader::propertySpec(name);
}

bool LayerLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                   LayoutReader& reader)
{
    auto* layer = dynamic_cast<Layer*>(node);
    if (!layer)
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "touchEnabled")
        layer->setTouchEnabled(value.asBool());
    else if (name == "keypadEnabled")
        layer->setKeypadEnabled(value.asBool());
    else if (name == "swallowsTouches")
        layer->setSwallowsTouches(value.asBool());
    else if (name == "touchPriority")
        layer->setTouchPriority(value.asInt());
    else
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    return true;
}

Size LayerLoader::getLayoutContentSize(Node* node) const
{
    // A new layer has the window's size, which is no measure of what it holds.
    return Size();
}

LayerColorLoader* LayerColorLoader::loader()
{
    auto* result = new LayerColorLoader();
    result->autorelease();
    return result;
}

Node* LayerColorLoader::createNode(Node* parent, LayoutReader& reader)
{
    return LayerColor::create();
}

std::optional<PropertySpec> LayerColorLoader::propertySpec(std::string_view name) const
{
    if (name == "blendFunc")
        return PropertySpec{PropertyType::Blend};
    return LayerLoader::propertySpec(name);
}

bool LayerColorLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                        LayoutReader& reader)
{
    auto* layer = dynamic_cast<LayerColor*>(node);
    if (layer && name == "blendFunc") {
        layer->setBlendFunc(value.asBlendFunc());
        return true;
    }
    return LayerLoader::onHandleProperty(node, parent, name, value, reader);
}

} // namespace engine
