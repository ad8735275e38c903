/*
 * Keeps one retained loader for each class name and answers lookups with a pointer that the caller
 * does not own. The shared library fills itself with the engine's loaders on first use, while one
 * from create starts empty and autoreleased, so its holder must retain it. Registration and lookup
 * work on the same map, so the last registration under a name decides what later lookups find.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/layout/ControlLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine {

NodeLoaderLibrary* NodeLoaderLibrary::getInstance()
{
    // The static RefPtr holds its own reference, so the shared library outlives the autorelease
    // that create gave it.
    static RefPtr<NodeLoaderLibrary> shared = [] {
        NodeLoaderLibrary* library = create();
        library->registerDefaultNodeLoaders();
        return RefPtr<NodeLoaderLibrary>(library);
    }();
    return shared.get();
}

NodeLoaderLibrary* NodeLoaderLibrary::create()
{
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders()
{
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerNodeLoader("Sprite", SpriteLoader::loader());
    registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::loader());
    registerNodeLoader("LabelTTF", LabelTTFLoader::loader());
    registerNodeLoader("LabelBMFont", LabelBMFontLoader::loader());
    registerNodeLoader("ControlButton", ControlButtonLoader::loader());
    registerNodeLoader("EditBox", EditBoxLoader::loader());
    registerNodeLoader("ScrollView", ScrollViewLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(std::string_view className, NodeLoader* loader)
{
    // A null loader changes nothing: a loader already registered under the name stays, and only
    // unregisterNodeLoader takes it out.
    if (!loader)
        return;
    m_loaders.insert_or_assign(std::string(className), RefPtr<NodeLoader>(loader));
}

void NodeLoaderLibrary::unregisterNodeLoader(std::string_view className)
{
    if (const auto found = m_loaders.find(className); found != m_loaders.end())
        m_loaders.erase(found);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(std::string_view className) const
{
    const auto found = m_loaders.find(className);
    return found == m_loaders.end() ? nullptr : found->second.get();
}

} // namespace engine
