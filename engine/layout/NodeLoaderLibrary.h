// The registry of node loaders by class name.
#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/NodeLoader.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Loaders by the class name that layout elements create. Registering a name again replaces its loader, so that a
/// program can take over one of the engine's classes.
class NodeLoaderLibrary : public Ref {
public:
    /// The process-wide library, with the engine's own loaders registered.
    static NodeLoaderLibrary* getInstance();
    /// An empty library.
    static NodeLoaderLibrary* create();

    /// Node, Layer, LayerColor, Sprite, Scale9Sprite, LabelTTF, LabelBMFont, ControlButton, EditBox, ScrollView.
    void registerDefaultNodeLoaders();
    /// Retains the loader.
    void registerNodeLoader(std::string_view className, NodeLoader* loader);
    void unregisterNodeLoader(std::string_view className);
    NodeLoader* getNodeLoader(std::string_view className) const;
    size_t size() const { return m_loaders.size(); }

private:
    std::map<std::string, RefPtr<NodeLoader>, std::less<>> m_loaders;
};

} // namespace engine
