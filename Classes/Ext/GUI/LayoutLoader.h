// Loading a screen's layout file: the game's own node classes in the reader, binding to the owner, and the owner's
// timelines.
#pragma once

#include "engine/layout/LayerLoader.h"

#include <string_view>

namespace engine {
class Node;
class Ref;
} // namespace engine

/// The folder of the layout files, in front of every name.
inline constexpr std::string_view kLayoutFolder = "layouts/";

/// Loads the named layout ("LevyOneArmBandit"; the extension may be left out) from the layout folder. Named nodes
/// and handlers bind to the owner (a `LayoutBinder`); an owner that is an `RvAnimNode` keeps the layout's timelines.
/// The root node is added to the parent when both are there, and answered autoreleased; null when the file gives no
/// node. Percentages of the root refer to the screen, whatever the parent.
engine::Node* loadLayoutFile(std::string_view name, engine::Node* parent, engine::Ref* owner, bool batch = false);

/// Makes the layers of a game class with the engine's layer properties.
template <class T>
class LayoutCustomLayerLoader : public engine::LayerLoader {
public:
    static LayoutCustomLayerLoader* loader()
    {
        auto* result = new LayoutCustomLayerLoader();
        result->autorelease();
        return result;
    }

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override { return T::create(); }
};

/// Makes the nodes of a game class with the properties of an engine loader.
template <class T, class BaseLoader>
class LayoutCustomClassLoader : public BaseLoader {
public:
    static LayoutCustomClassLoader* loader()
    {
        auto* result = new LayoutCustomClassLoader();
        result->autorelease();
        return result;
    }

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override { return T::create(); }
};
