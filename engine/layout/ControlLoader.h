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

/// Makes a `ControlButton` (an empty title over an empty background): `title`, `titleColor` and `image` (a sprite
/// frame or an image file, drawn nine-sliced) for the normal state, each with `highlighted`, `disabled` and
/// `selected` forms for the other states (`highlightedImage`, `selectedTitleColor`); `insets` (the backgrounds' cap
/// insets), `fontName`, `fontSize`, `strokeColor`, `strokeSize` (the title's outline), `zoomOnTouchDown`. A size the
/// layout sets is the preferred size; without one the button fits its title.
class ControlButtonLoader : public ControlLoader {
public:
    static ControlButtonLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    Size getLayoutContentSize(Node* node) const override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

/// Makes an `EditBox`, 200 x 40 unless the layout sizes it: as a button, and `text`, `placeholder`,
/// `placeholderColor`, `fontName`, `fontSize`, `fontColor` (of the typed text), `inputMode` (any, email, numeric,
/// phone, url, decimal, singleline), `inputFlag` (password, sensitive, words, sentences, caps), `returnType` (default,
/// done, send, search, go) and `maxLength` (characters; 0: no limit).
class EditBoxLoader : public ControlButtonLoader {
public:
    static constexpr Size kDefaultSize{200, 40};

    static EditBoxLoader* loader();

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
