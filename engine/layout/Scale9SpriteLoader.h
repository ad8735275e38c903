// The loader of the engine's nine-slice sprites.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

class SpriteFrame;
class LayoutReader;

/// Makes a `Scale9Sprite`: `image` (a sprite frame or an image file), `insets` (the cap insets, "all", "v h" or
/// "top right bottom left", in the picture's points), `blendFunc`. The size the layout resolves is its preferred size;
/// without one it keeps the picture's size.
class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

    /// A frame of a loaded sheet, or the whole of an image file; null, after telling the reader, when neither exists.
    static SpriteFrame* findPicture(const std::string& name, LayoutReader& reader);

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
