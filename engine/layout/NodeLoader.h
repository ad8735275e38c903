// Node loaders: how the layout reader makes the node of one class and applies its properties.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/PropertyValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LayoutReader;
class Node;

/// Makes the nodes of one class. Subclasses override `createNode` for their own class and add properties by
/// overriding `propertySpec` and `onHandleProperty`, passing every other name to their base, as the engine's loaders
/// do among themselves.
class NodeLoader : public Ref {
public:
    /// An autoreleased loader, for registering in a library.
    static NodeLoader* loader();

    /// Creates the node; the reader then applies the properties and adds the children.
    virtual Node* loadNode(Node* parent, LayoutReader& reader);

    /// The type of a property this loader takes, or nothing when it does not know the name.
    virtual std::optional<PropertySpec> propertySpec(std::string_view name) const;
    /// Applies one property; false when this loader does not take it (the read then fails, naming the property).
    virtual bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                  LayoutReader& reader);

    /// The node's own size before its children count: a picture, a button's preferred size.
    virtual Size getLayoutContentSize(Node* node) const;
    /// Gives the node the size the layout resolved. `explicitSize` tells a size that the file or a style set from
    /// one the content brought along. By default a plain content size.
    virtual void onResolvedSize(Node* node, const Size& size, bool explicitSize);

protected:
    virtual Node* createNode(Node* parent, LayoutReader& reader);
};

} // namespace engine
