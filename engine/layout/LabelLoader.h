// Loaders of the engine's labels.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

/// Makes a `LabelTTF`: `string`, `fontName`, `fontSize`, `dimensions`, `horizontalAlignment` (left, center, right),
/// `verticalAlignment` (top, center, bottom), `fontColor` (drawn into the text), `strokeColor` and `strokeSize` (an
/// outline), `blendFunc`. A size the layout sets becomes its dimensions.
class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

/// Makes a `LabelBMFont`: `string`, `fntFile`, `width` (the wrapping width), `horizontalAlignment`, `blendFunc`.
class LabelBMFontLoader : public NodeLoader {
public:
    static LabelBMFontLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

/// The names of `horizontalAlignment` and `verticalAlignment`, for loaders of other label classes.
std::span<const PropertyChoice> horizontalAlignmentChoices();
std::span<const PropertyChoice> verticalAlignmentChoices();

} // namespace engine
