#include "engine/layout/NodeLoader.h"

#include "engine/scene/Node.h"

#include <array>

namespace engine {

namespace {

constexpr int kByteMax = 255;

struct NamedSpec {
    std::string_view name;
    PropertyType type;
};

/// The properties of every node.
constexpr std::array kNodeProperties{
    NamedSpec{"visible", PropertyType::Check},
    NamedSpec{"tag", PropertyType::Integer},
    NamedSpec{"scale", PropertyType::ScaleLock},
    NamedSpec{"scaleX", PropertyType::Float},
    NamedSpec{"scaleY", PropertyType::Float},
    NamedSpec{"rotation", PropertyType::Float},
    NamedSpec{"skewX", PropertyType::Float},
    NamedSpec{"skewY", PropertyType::Float},
    NamedSpec{"opacity", PropertyType::Byte},
    NamedSpec{"color", PropertyType::Color3},
    NamedSpec{"cascadeOpacity", PropertyType::Check},
    NamedSpec{"cascadeColor", PropertyType::Check},
    NamedSpec{"ignoreAnchor", PropertyType::Check},
};

std::optional<PropertyValue::Storage> parseStorage(std::string_view text, const PropertySpec& spec)
{
    switch (spec.type) {
    case PropertyType::Check:
        if (auto value = layout::parseBool(text))
            return *value;
        return std::nullopt;
    case PropertyType::Integer:
        if (auto value = layout::parseInt(text))
            return *value;
        return std::nullopt;
    case PropertyType::Float:
        if (auto value = layout::parseFloat(text))
            return *value;
        return std::nullopt;
    case PropertyType::Byte:
        if (auto value = layout::parseInt(text); value && *value >= 0 && *value <= kByteMax)
            return *value;
        return std::nullopt;
    case PropertyType::Point:
        if (layout::splitWords(text).size() != 2)
            return std::nullopt;
        [[fallthrough]];
    case PropertyType::ScaleLock:
        if (auto value = layout::parsePair(text))
            return *value;
        return std::nullopt;
    case PropertyType::Size:
        if (auto value = layout::parsePair(text); value && value->x >= 0 && value->y >= 0)
            return Size(value->x, value->y);
        return std::nullopt;
    case PropertyType::Color3:
        if (auto value = layout::parseColor(text))
            return Color3B{value->r, value->g, value->b};
        return std::nullopt;
    case PropertyType::Color4:
        if (auto value = layout::parseColor(text))
            return *value;
        return std::nullopt;
    case PropertyType::Blend:
        if (auto value = layout::parseBlendFunc(text))
            return *value;
        return std::nullopt;
    case PropertyType::Insets:
        if (auto value = layout::parsePadding(text))
            return *value;
        return std::nullopt;
    case PropertyType::IntegerLabeled:
        for (const PropertyChoice& choice : spec.choices)
            if (choice.name == text)
                return choice.value;
        if (auto value = layout::parseInt(text))
            for (const PropertyChoice& choice : spec.choices)
                if (choice.value == *value)
                    return *value;
        return std::nullopt;
    case PropertyType::Handler:
        if (text.empty())
            return std::nullopt;
        return std::string(text);
    case PropertyType::Text:
    case PropertyType::SpriteFrame:
    case PropertyType::FntFile:
    case PropertyType::FontName:
        return std::string(text);
    }
    return std::nullopt;
}

} // namespace

std::optional<PropertyValue> PropertyValue::parse(std::string_view text, const PropertySpec& spec)
{
    std::optional<Storage> storage = parseStorage(text, spec);
    if (!storage)
        return std::nullopt;
    return PropertyValue(spec.type, std::move(*storage));
}

NodeLoader* NodeLoader::loader()
{
    auto* result = new NodeLoader();
    result->autorelease();
    return result;
}

Node* NodeLoader::loadNode(Node* parent, LayoutReader& reader)
{
    return createNode(parent, reader);
}

Node* NodeLoader::createNode(Node* parent, LayoutReader& reader)
{
    return Node::create();
}

std::optional<PropertySpec> NodeLoader::propertySpec(std::string_view name) const
{
    for (const NamedSpec& spec : kNodeProperties)
        if (spec.name == name)
            return PropertySpec{spec.type};
    return std::nullopt;
}

bool NodeLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                  LayoutReader& reader)
{
    if (name == "visible") {
        node->setVisible(value.asBool());
    } else if (name == "tag") {
        node->setTag(value.asInt());
    } else if (name == "scale") {
        node->setScale(value.asPoint().x, value.asPoint().y);
    } else if (name == "scaleX") {
        node->setScaleX(value.asFloat());
    } else if (name == "scaleY") {
        node->setScaleY(value.asFloat());
    } else if (name == "rotation") {
        node->setRotation(value.asFloat());
    } else if (name == "skewX") {
        node->setSkewX(value.asFloat());
    } else if (name == "skewY") {
        node->setSkewY(value.asFloat());
    } else if (name == "opacity") {
        node->setOpacity(static_cast<uint8_t>(value.asInt()));
    } else if (name == "color") {
        node->setColor(value.asColor3());
    } else if (name == "cascadeOpacity") {
        node->setCascadeOpacityEnabled(value.asBool());
    } else if (name == "cascadeColor") {
        node->setCascadeColorEnabled(value.asBool());
    } else if (name == "ignoreAnchor") {
        node->ignoreAnchorPointForPosition(value.asBool());
    } else {
        return false;
    }
    return true;
}

Size NodeLoader::getLayoutContentSize(Node* node) const
{
    return node->getContentSize();
}

void NodeLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    node->setContentSize(size);
}

} // namespace engine
