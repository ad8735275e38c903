// The loader of the engine's sprites.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

class Sprite;

/// Makes a `Sprite`. `image` names a sprite frame of a loaded sheet or an image file; `flipX`, `flipY` and
/// `blendFunc` as the sprite has them. A size set in the layout scales the picture to fill it.
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();

    std::optional<PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override;
    void onResolvedSize(Node* node, const Size& size, bool explicitSize) override;

    /// Shows a frame or a whole image on the sprite; false, after telling the reader, when neither exists.
    static bool showPicture(Sprite* sprite, const std::string& name, LayoutReader& reader);

protected:
    Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
