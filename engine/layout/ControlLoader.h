// Loaders of the engine's controls and scroll views.
#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

/// For `Control` and its subclasses: `enabled`, `selected`, `touchPriority`, and the owner's handlers `on` (touch up
/// inside), `onTouchDown` and `onValueChanged`.
class ControlLoader : public LayerLoader {
public:
    static ControlLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

/// Makes a `ScrollView`: `direction` (none, horizontal, vertical, both), `bounceable`, `clipping`. The size the layout
/// resolves is its view size, and its container's until code gives it another. Children go into the container.
class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
