/*
 * Builds a node tree from a layout file, after teaching the shared loader library the game's own
 * classes. A reader is made anew for one call, while the library and its registrations live on
 * between calls. Reading comes first, then the timelines go to the owner and the root to the
 * parent, so a failed read leaves the parent as it was.
 */
#include "Ext/GUI/LayoutLoader.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RvAnimNode.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"

#include <string>

namespace {

/// The game's node classes, registered once for the whole run.
void registerGameLoaders(engine::NodeLoaderLibrary& library)
{
    static bool registered = false;
    if (registered) {
        return;
    }
    library.registerNodeLoader("RVModelLayer", LayoutCustomLayerLoader<RVModelLayer>::loader());
    library.registerNodeLoader("RVModelLayerColor",
                               LayoutCustomClassLoader<RVModelLayerColor, engine::LayerColorLoader>::loader());
    library.registerNodeLoader("RVLabel", RVLabelLoader::loader());
    library.registerNodeLoader("RVLabelBMFont", RVLabelBMFontLoader::loader());
    library.registerNodeLoader("RVLabelTTF", RVLabelTTFLoader::loader());
    registered = true;
}

} // namespace

engine::Node* loadLayoutFile(std::string_view name, engine::Node* parent, engine::Ref* owner, bool batch)
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    if (library == nullptr) {
        return nullptr;
    }
    registerGameLoaders(*library);
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(library);
    if (!reader) {
        return nullptr;
    }
    reader->setBatchFlag(batch);
    const std::string path = std::string(kLayoutFolder) + std::string(name);
    engine::Node* root = reader->readNodeGraphFromFile(path, owner, engine::Director::getInstance().getWinSize());
    // The manager is handed over even when the file gave no root. A null owner, or one of another
    // class, comes out of the cast as null and is passed over.
    if (auto* animated = dynamic_cast<RvAnimNode*>(owner)) {
        animated->setAnimManager(reader->getAnimationManager());
    }
    if (root != nullptr && parent != nullptr) {
        parent->addChild(root);
    }
    return root;
}
