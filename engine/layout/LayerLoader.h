// Loaders of the engine's layers.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

/// Makes a `Layer`. A layer brings no size of its own to the layout: give it one, or it fits its children.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    Size getLayoutContentSize(Node* node) const override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

/// Makes a `LayerColor`: `color` and `opacity` colour it, `blendFunc` blends it.
class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
