// Loading a screen's layout file: the game's own node classes in the reader, binding to the owner, and the owner's
// timelines.
#pragma once

#include "engine/layout/ControlLoader.h"
#include "engine/layout/LayerLoader.h"

#include <string_view>

namespace engine {
class ControlButton;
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

/// Titles never grow past this font size when they are fitted to their button.
inline constexpr int kMaxFittedTitleFontSize = 26;

/// Sets the title of every state and fits its font size into the button's preferred size times the factors: with
/// `factorsOnly` the size is scaled by the smaller factor, otherwise by what makes the title's rendered size fit.
/// A button without a preferred size keeps its title and size.
void setButtonTitle(engine::ControlButton* button, std::string_view title, float widthFactor, float heightFactor,
                    bool factorsOnly);

/// Makes every edit box of every layout: 400 x 30 over an empty nine-slice background, with black text, and then
/// the layout's own properties.
class EditBoxInstall : public engine::EditBoxLoader {
public:
    static constexpr engine::Size kDefaultSize{400, 30};

    static EditBoxInstall* loader();

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;
};

/// Registers the loaders of the game's node classes with the shared library, once; `loadLayoutFile` does it on its
/// first call, and a program that reads layouts by other ways calls it first.
void registerGameLayoutLoaders();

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
