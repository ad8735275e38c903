// Reads an XML layout into a node tree: places it by rows, columns and percentages, binds it to its owner and
// gives it its timelines.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimationManager;
class LayoutTheme;
class Node;
class NodeLoaderLibrary;
struct LayoutElement;
struct TimelineKey;
struct TimelineTrack;

/// One reader serves one read. A malformed or cut-off file, an unknown class, style, property or value gives a null
/// result and one log line with the file and line; nothing of the file stays alive.
class LayoutReader : public Ref {
public:
    /// Added to a name that has no extension.
    static constexpr std::string_view kExtension = ".xml";
    /// Looked for beside a layout when no theme is set.
    static constexpr std::string_view kThemeFileName = "theme.xml";

    /// A reader over a loader library (the shared one when null).
    static LayoutReader* create(NodeLoaderLibrary* library = nullptr);
    ~LayoutReader() override;

    /// Reads a file found through the search paths. Percentages and places of the root refer to `parentSize`; the
    /// result is autoreleased.
    Node* readNodeGraphFromFile(std::string_view fileName, Ref* owner, const Size& parentSize);
    /// The same with the director's window size.
    Node* readNodeGraphFromFile(std::string_view fileName, Ref* owner);
    /// Reads layout text; `fileName` names it in messages and decides where the theme is looked for.
    Node* readNodeGraphFromText(std::string_view text, std::string_view fileName, Ref* owner, const Size& parentSize);

    /// The timelines of the last read; lives with its root node.
    AnimationManager* getAnimationManager() const;
    Ref* getOwner() const { return m_owner; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library.get(); }

    /// Kept for callers that pass it; the renderer batches quads across nodes, so it changes nothing in drawing.
    void setBatchFlag(bool batch) { m_batchFlag = batch; }
    bool getBatchFlag() const { return m_batchFlag; }

    /// The theme of this reader's reads; without one, the default theme, else the theme file beside the layout.
    void setTheme(LayoutTheme* theme);
    LayoutTheme* getTheme() const { return m_theme.get(); }
    static void setDefaultTheme(LayoutTheme* theme);
    /// Forgets the theme files read beside layouts (content changed).
    static void purgeThemeCache();

    /// For loaders: the owner's handler of that name, or an empty one.
    ControlHandler resolveControlHandler(std::string_view name) const;
    MenuItemHandler resolveMenuItemHandler(std::string_view name) const;
    /// For loaders: the place being read, for their messages.
    const std::string& getCurrentFileName() const { return m_fileName; }
    int getCurrentLine() const { return m_line; }
    /// For loaders: a picture, font or other file that the layout names and that is missing. It is logged with the
    /// place and handed to the missing-file handler; the read goes on.
    void reportMissingFile(std::string_view kind, std::string_view name) const;
    using MissingFileHandler =
        std::function<void(std::string_view kind, std::string_view name, std::string_view layout, int line)>;
    /// Told of every missing file, so that a program can record the gaps of its content.
    static void setMissingFileHandler(MissingFileHandler handler);

private:
    struct Built;
    struct Failure;

    LayoutReader() = default;
    LayoutTheme* themeFor(std::string_view fileName);
    Node* readElement(const LayoutElement& element, Node* parent, Built& built, bool parentFlows, bool isRoot);
    void readTimelines(const LayoutElement& root, Node* rootNode);
    /// One <track> of a timeline with its keys.
    TimelineTrack readTrack(const LayoutElement& entry, Node* rootNode);
    /// One "time:value" key that follows the keys of the track so far.
    static TimelineKey readKey(std::string_view word, const TimelineTrack& track, int line);
    void place(const Built& built);
    void bind(const Built& built);

    RefPtr<NodeLoaderLibrary> m_library;
    RefPtr<LayoutTheme> m_theme;
    RefPtr<LayoutTheme> m_readTheme;
    RefPtr<AnimationManager> m_animationManager;
    Ref* m_owner = nullptr;
    bool m_batchFlag = false;
    std::string m_fileName;
    int m_line = 0;
    /// The named nodes of the read, first of each name, for the timelines.
    std::vector<std::pair<std::string, Node*>> m_namedNodes;
};

} // namespace engine
