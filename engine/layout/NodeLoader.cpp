/*
 * Creates a plain node for a layout element, gives the value type of each common property and
 * applies the typed value to the node. A property passes through in two steps: propertySpec names
 * the type its text is to be read as, and onHandleProperty takes the value read that way. The two
 * sides must therefore agree on names and types. Content size is handled apart from the
 * properties, through the last two methods.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/scene/Node.h"

#include <array>

namespace engine {

namespace {

// A new entry needs a branch in onHandleProperty whose accessor fits `type`; with an entry alone,
// the name has a type but is refused when applied.
struct NamedSpec {
    std::string_view name;
    PropertyType type;
};

/// The properties of every node.
constexpr std::array kNodeProperties{
    NamedSpec{"visible", PropertyType::Check},        NamedSpec{"tag", PropertyType::Integer},
    NamedSpec{"scale", PropertyType::ScaleLock},      NamedSpec{"scaleX", PropertyType::Float},
    NamedSpec{"scaleY", PropertyType::Float},         NamedSpec{"rotation", PropertyType::Float},
    NamedSpec{"skewX", PropertyType::Float},          NamedSpec{"skewY", PropertyType::Float},
    NamedSpec{"opacity", PropertyType::Byte},         NamedSpec{"color", PropertyType::Color3},
    NamedSpec{"cascadeOpacity", PropertyType::Check}, NamedSpec{"cascadeColor", PropertyType::Check},
    NamedSpec{"ignoreAnchor", PropertyType::Check},
};

} // namespace

// The loader is autoreleased, so whoever keeps it must hold a reference.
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
        // Through the virtual setters, so that a node whose scale holds a factor of its own (a sized label) keeps it.
        node->setScaleX(value.asPoint().x);
        node->setScaleY(value.asPoint().y);
    } else if (name == "scaleX") {
        // Replaces one axis, so order matters: `scale` 2 followed by `scaleX` 3 ends as 3 by 2,
        // the reverse as 2 by 2.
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
        // The cast keeps the low eight bits, so 256 would turn into 0; the value must lie within 0
        // to 255 before it arrives.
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
        // Tells the caller that the name is not one of the common properties; the node has not
        // been touched.
        return false;
    }
    return true;
}

Size NodeLoader::getLayoutContentSize(Node* node) const
{
    return node->getContentSize();
}

// A plain node takes the size as its content size whether or not the layout stated it.
void NodeLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    node->setContentSize(size);
}

} // namespace engine
