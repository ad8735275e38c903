#include "Ext/GUI/LayoutLoader.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RvAnimNode.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <cmath>
#include <string>

void registerGameLayoutLoaders()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    engine::NodeLoaderLibrary& library = *engine::NodeLoaderLibrary::getInstance();
    library.registerNodeLoader("RVModelLayer", LayoutCustomLayerLoader<RVModelLayer>::loader());
    library.registerNodeLoader("RVModelLayerColor",
                               LayoutCustomClassLoader<RVModelLayerColor, engine::LayerColorLoader>::loader());
    library.registerNodeLoader("RVLabel", RVLabelLoader::loader());
    library.registerNodeLoader("RVLabelBMFont", RVLabelBMFontLoader::loader());
    library.registerNodeLoader("RVLabelTTF", RVLabelTTFLoader::loader());
    // Under the engine's own name: every edit box of every layout is made here.
    library.registerNodeLoader("EditBox", EditBoxInstall::loader());
    registered = true;
}

engine::Node* loadLayoutFile(std::string_view name, engine::Node* parent, engine::Ref* owner, bool batch)
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    if (library == nullptr) {
        return nullptr;
    }
    registerGameLayoutLoaders();
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(library);
    if (!reader) {
        return nullptr;
    }
    reader->setBatchFlag(batch);
    const std::string path = std::string(kLayoutFolder) + std::string(name);
    engine::Node* root = reader->readNodeGraphFromFile(path, owner, engine::Director::getInstance().getWinSize());
    if (auto* animated = dynamic_cast<RvAnimNode*>(owner)) {
        animated->setAnimManager(reader->getAnimationManager());
    }
    if (root != nullptr && parent != nullptr) {
        parent->addChild(root);
    }
    return root;
}

// --- edit boxes ---------------------------------------------------------------------------------------------------

EditBoxInstall* EditBoxInstall::loader()
{
    auto* result = new EditBoxInstall();
    result->autorelease();
    return result;
}

engine::Node* EditBoxInstall::createNode(engine::Node* parent, engine::LayoutReader& reader)
{
    engine::EditBox* box = engine::EditBox::create(kDefaultSize, engine::Scale9Sprite::create());
    if (box != nullptr) {
        box->setFontColor(engine::colors::kBlack);
    }
    return box;
}

// --- button titles ------------------------------------------------------------------------------------------------

namespace {

/// The font of a title label, whichever kind it is: the game's label, or the engine's system-font label.
struct TitleFont {
    std::string name;
    float size = 0;
};

std::optional<TitleFont> titleFontOf(engine::Node* label)
{
    if (auto* game = dynamic_cast<RVLabel*>(label)) {
        return TitleFont{game->getFontName(), game->getFontSize()};
    }
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        return TitleFont{ttf->getFontName(), ttf->getFontSize()};
    }
    return std::nullopt;
}

void setTitleFontSize(engine::Node* label, float size)
{
    if (auto* game = dynamic_cast<RVLabel*>(label)) {
        game->setFontSize(size);
    } else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        ttf->setFontSize(size);
    }
}

/// The size of the text drawn once, unbounded and centred, in that font.
engine::Size renderedSize(std::string_view text, const TitleFont& font)
{
    engine::RefPtr<engine::LabelTTF> probe = engine::LabelTTF::create(text, font.name, font.size);
    return probe ? probe->getContentSize() : engine::Size();
}

} // namespace

void setButtonTitle(engine::ControlButton* button, std::string_view title, float widthFactor, float heightFactor,
                    bool factorsOnly)
{
    if (button == nullptr) {
        return;
    }
    if (title.empty()) {
        button->setTitleForState(std::string_view(), engine::ControlState::Normal);
    }
    const engine::Size preferred = button->getPreferredSize();
    const float targetWidth = preferred.width * widthFactor;
    const float targetHeight = preferred.height * heightFactor;
    if (targetWidth <= 0 || targetHeight <= 0) {
        return;
    }
    button->setTitleForState(title, engine::ControlState::Normal);
    engine::RefPtr<engine::Node> label = button->getTitleLabelForState(engine::ControlState::Normal);
    if (const std::optional<TitleFont> font = titleFontOf(label)) {
        const TitleFont whole{font->name, std::trunc(font->size)};
        float scale = std::min(widthFactor, heightFactor);
        if (!factorsOnly) {
            const engine::Size rendered = renderedSize(title, whole);
            // An empty title renders to nothing and keeps its size.
            scale = rendered.width > 0 && rendered.height > 0
                        ? std::min(targetWidth / rendered.width, targetHeight / rendered.height)
                        : 1;
        }
        const float fitted = std::min(std::trunc(whole.size * scale), static_cast<float>(kMaxFittedTitleFontSize));
        setTitleFontSize(label, fitted);
        button->setTitleLabelForState(label, engine::ControlState::Normal);
    }
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        button->setTitleForState(title, state);
    }
}
