/*
 * Builds a tree of scene nodes from a layout's XML, with its timelines attached. Styles are
 * resolved through a theme while readElement creates the nodes and fills a parallel tree of boxes;
 * solve turns the boxes into frames and place applies them. Timelines follow, since tracks look
 * nodes up by name, then the owner receives the named nodes, and an auto-playing timeline starts
 * last. A problem inside the tree is thrown as a Failure and ends in one logged message and a null
 * result. Owner, current line, named nodes and animation manager belong to the latest read, while
 * cached themes are shared between readers.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutBox.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutTheme.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

namespace engine {

namespace {

/// Attributes the reader takes for placing and naming; every other attribute is a property for the loader.
constexpr std::array<std::string_view, 12> kPlacementAttributes{
    "name", "class", "at", "size", "anchor", "flow", "gap", "pad", "align", "alignSelf", "justify", "z",
};

/// A value as a layout file names it.
template <class Value>
struct Named {
    std::string_view name;
    Value value;
};
using NamedAlign = Named<layout::Align>;
using NamedJustify = Named<layout::Justify>;
using NamedFlow = Named<layout::Flow>;
using NamedProperty = Named<TimelineProperty>;

constexpr std::array kAligns{
    NamedAlign{"start", layout::Align::Start},
    NamedAlign{"center", layout::Align::Center},
    NamedAlign{"end", layout::Align::End},
};

constexpr std::array kJustifies{
    NamedJustify{"start", layout::Justify::Start},
    NamedJustify{"center", layout::Justify::Center},
    NamedJustify{"end", layout::Justify::End},
    NamedJustify{"between", layout::Justify::Between},
};

constexpr std::array kFlows{
    NamedFlow{"free", layout::Flow::Free},
    NamedFlow{"row", layout::Flow::Row},
    NamedFlow{"column", layout::Flow::Column},
};

constexpr std::array kTimelineProperties{
    NamedProperty{"position", TimelineProperty::Position},
    NamedProperty{"x", TimelineProperty::X},
    NamedProperty{"y", TimelineProperty::Y},
    NamedProperty{"scale", TimelineProperty::Scale},
    NamedProperty{"scaleX", TimelineProperty::ScaleX},
    NamedProperty{"scaleY", TimelineProperty::ScaleY},
    NamedProperty{"rotation", TimelineProperty::Rotation},
    NamedProperty{"skewX", TimelineProperty::SkewX},
    NamedProperty{"skewY", TimelineProperty::SkewY},
    NamedProperty{"opacity", TimelineProperty::Opacity},
    NamedProperty{"color", TimelineProperty::Color},
    NamedProperty{"visible", TimelineProperty::Visible},
    NamedProperty{"frame", TimelineProperty::Frame},
};

constexpr int kMaxOpacity = 255;

// Matches the whole name, case included, and returns a pointer into the table, or null for an
// unknown name, which callers turn into a Failure with the line.
template <class Table>
auto findNamed(const Table& table, std::string_view name) -> const typename Table::value_type*
{
    for (const auto& entry : table)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// State shared by all readers, so a default theme or handler set once applies to each later read.
struct ThemeCache {
    RefPtr<LayoutTheme> defaultTheme;
    /// By folder; a folder without a theme file maps to an empty theme.
    std::map<std::string, RefPtr<LayoutTheme>, std::less<>> byFolder;
    LayoutReader::MissingFileHandler missingFileHandler;
};

ThemeCache& themeCache()
{
    static ThemeCache cache;
    return cache;
}

// Only a dot after the last slash counts as an extension: "ui/Main.xml" stays as it is, while
// "ui.v2/Main" gets the default one because its dot belongs to the folder.
std::string withExtension(std::string_view fileName)
{
    const size_t slash = fileName.rfind('/');
    const size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        return std::string(fileName);
    return std::string(fileName) + std::string(LayoutReader::kExtension);
}

} // namespace

// Thrown anywhere below readNodeGraphFromText and caught only there. It carries no file name,
// because the catch block adds it.
struct LayoutReader::Failure {
    int line = 0;
    std::string message;
};

// Ties one node to its loader and its box between reading and placing. The box is owned by the box
// tree, so that tree must outlive this one and its child lists must not reallocate while pointers
// to them are held here.
struct LayoutReader::Built {
    Node* node = nullptr;
    NodeLoader* loader = nullptr;
    layout::Box* box = nullptr;
    bool explicitWidth = false;
    bool explicitHeight = false;
    int zOrder = 0;
    std::string name;
    std::vector<Built> children;
};

// A null library selects the shared one. The reader is autoreleased, so a caller that wants to
// keep it has to retain it.
LayoutReader* LayoutReader::create(NodeLoaderLibrary* library)
{
    auto* reader = new LayoutReader();
    reader->m_library = library ? library : NodeLoaderLibrary::getInstance();
    reader->autorelease();
    return reader;
}

LayoutReader::~LayoutReader() = default;

// Null before the first read and after a failed one; each successful read puts a new manager here.
AnimationManager* LayoutReader::getAnimationManager() const
{
    return m_animationManager.get();
}

// Outranks the default theme and the folder's theme for all later reads of this reader; null
// brings those back.
void LayoutReader::setTheme(LayoutTheme* theme)
{
    m_theme = theme;
}

void LayoutReader::setDefaultTheme(LayoutTheme* theme)
{
    themeCache().defaultTheme = theme;
}

// Forgets only the themes found by folder, so a theme file that was added or changed is picked up
// by the next read. The default theme stays.
void LayoutReader::purgeThemeCache()
{
    themeCache().byFolder.clear();
}

void LayoutReader::setMissingFileHandler(MissingFileHandler handler)
{
    themeCache().missingFileHandler = std::move(handler);
}

// Looks in order at the reader's own theme, the default theme and the theme of the file's folder.
// Null means only that the folder has a theme file that could not be loaded; a folder without one
// yields an empty theme.
LayoutTheme* LayoutReader::themeFor(std::string_view fileName)
{
    if (m_theme)
        return m_theme.get();
    ThemeCache& cache = themeCache();
    if (cache.defaultTheme)
        return cache.defaultTheme.get();
    const std::string folder = FileUtils::directoryOf(fileName);
    if (const auto found = cache.byFolder.find(folder); found != cache.byFolder.end())
        return found->second.get();
    // The parts are joined without a separator, so the folder has to bring its own trailing slash.
    const std::string themePath = folder + std::string(kThemeFileName);
    LayoutTheme* theme = nullptr;
    if (FileUtils::getInstance().isFileExist(themePath)) {
        // A broken theme is not remembered, so that each layout that needs it says so.
        theme = LayoutTheme::createFromFile(themePath);
        if (!theme)
            return nullptr;
    } else {
        theme = LayoutTheme::create();
    }
    // The map's RefPtr keeps the theme alive after this call. Empty themes are stored too, which
    // spares later layouts in the folder the file check.
    cache.byFolder.emplace(folder, theme);
    return theme;
}

// Without a given size, the window takes the place of the root's parent.
Node* LayoutReader::readNodeGraphFromFile(std::string_view fileName, Ref* owner)
{
    return readNodeGraphFromFile(fileName, owner, Director::getInstance().getWinSize());
}

Node* LayoutReader::readNodeGraphFromFile(std::string_view fileName, Ref* owner, const Size& parentSize)
{
    const std::string path = withExtension(fileName);
    const std::optional<std::string> text = FileUtils::getInstance().readFile(path);
    if (!text) {
        logError("{}: the layout cannot be read", path);
        return nullptr;
    }
    // The path with its extension is passed on, so messages name the real file and the theme is
    // looked up in its folder.
    return readNodeGraphFromText(*text, path, owner, parentSize);
}

// Runs a whole read. The file name need not belong to a real file, but it appears in messages and
// decides which folder's theme applies.
Node* LayoutReader::readNodeGraphFromText(std::string_view text, std::string_view fileName, Ref* owner,
                                          const Size& parentSize)
{
    // Results of an earlier read are dropped first, so even a failure to parse leaves no old
    // manager or named nodes behind.
    m_owner = owner;
    m_fileName = std::string(fileName);
    m_line = 0;
    m_namedNodes.clear();
    m_animationManager = nullptr;

    std::string error;
    const std::optional<LayoutDocument> document = LayoutDocument::parse(text, fileName, error);
    if (!document) {
        logError("{}", error);
        return nullptr;
    }
    m_readTheme = themeFor(fileName);
    if (!m_readTheme) {
        logError("{}:1: the theme beside it is broken", fileName);
        return nullptr;
    }
    const LayoutElement& root = document->root();
    // Everything made below is held here until the read has succeeded.
    RefPtr<Node> rootNode;
    try {
        if (root.tag != "layout")
            throw Failure{root.line, fmt::format("a layout begins with <layout>, not <{}>", root.tag)};
        // Both trees live only for this block; built holds pointers into rootBox, which is
        // therefore declared first and filled in place.
        layout::Box rootBox;
        Built built;
        built.box = &rootBox;
        rootNode = readElement(root, nullptr, built, false, true);
        // Solving waits for the complete tree because sizes are measured from the children up.
        // Only then do the frames exist that place reads.
        layout::solve(rootBox, parentSize);
        place(built);
        RefPtr<AnimationManager> manager = AnimationManager::create(rootNode.get());
        // readTimelines adds its sequences through the member, so it has to be set before that
        // call.
        m_animationManager = manager;
        rootNode->setUserObject(manager.get());
        readTimelines(root, rootNode.get());
        // By now the nodes have their properties and resolved positions and the sequences are
        // known, while the owner has not yet had a chance to change a node.
        manager->captureBaseValues();
        bind(built);
        // Sequence ids start at 0, so a negative id means that no timeline asked to play. Starting
        // after bind lets the owner have its members before a timeline runs.
        if (manager->getAutoPlaySequenceId() >= 0)
            manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
    } catch (const Failure& failure) {
        logError("{}:{}: {}", fileName, failure.line, failure.message);
        m_animationManager = nullptr;
        m_namedNodes.clear();
        m_readTheme = nullptr;
        return nullptr;
    }
    m_readTheme = nullptr;
    return rootNode.get();
}

// Creates the node for one element, applies its attributes, then recurses into its children.
// Placement attributes are only recorded in the box, since no frame is known yet; parentFlows and
// isRoot choose the default size.
Node* LayoutReader::readElement(const LayoutElement& element, Node* parent, Built& built, bool parentFlows, bool isRoot)
{
    // Kept up to date so that a missing file reported by a loader names the element being read.
    m_line = element.line;
    LayoutTheme::Attributes attributes;
    std::string missingStyle;
    if (!m_readTheme->resolve(element, attributes, missingStyle))
        throw Failure{element.line, fmt::format("style \"{}\" does not exist", missingStyle)};

    const auto attribute = [&](std::string_view name) -> const std::string* {
        for (const auto& [key, value] : attributes)
            if (key == name)
                return &value;
        return nullptr;
    };
    // An explicit class wins over the tag. Otherwise the root is a plain Node and the theme maps
    // the tag to a class.
    std::string className;
    if (const std::string* explicitClass = attribute("class"))
        className = *explicitClass;
    else
        className = isRoot ? std::string("Node") : m_readTheme->classForTag(element.tag);
    NodeLoader* loader = m_library->getNodeLoader(className);
    if (!loader)
        throw Failure{element.line, fmt::format("no loader for class \"{}\" (element <{}>)", className, element.tag)};
    // The parent is passed for the loader's information; the node is attached to it only after its
    // own subtree has been read.
    RefPtr<Node> node = loader->loadNode(parent, *this);
    if (!node)
        throw Failure{element.line, fmt::format("the loader of \"{}\" made no node", className)};
    built.node = node.get();
    built.loader = loader;

    layout::Box& box = *built.box;
    // The tag sets the flow first, so a "flow" attribute handled in the loop below can still
    // override it.
    if (element.tag == "row")
        box.flow = layout::Flow::Row;
    else if (element.tag == "column")
        box.flow = layout::Flow::Column;
    std::optional<Vec2> anchor;
    bool hasSize = false;

    const auto bad = [&](std::string_view name, std::string_view value) {
        return Failure{element.line, fmt::format("bad value \"{}\" for {}", value, name)};
    };
    // Properties reach the loader in the order of the resolved attributes, so one that depends on
    // another sees only those before it.
    for (const auto& [name, value] : attributes) {
        m_line = element.line;
        // A listed name never reaches the loader, and one without a branch below is silently
        // skipped. That suits "class", which was used above, but a new placement attribute needs
        // both a list entry and a branch.
        const bool placement =
            std::find(kPlacementAttributes.begin(), kPlacementAttributes.end(), name) != kPlacementAttributes.end();
        if (placement) {
            if (name == "name") {
                built.name = value;
            } else if (name == "size") {
                const auto lengths = layout::parseLengthPair(value);
                if (!lengths)
                    throw bad(name, value);
                box.width = lengths->first;
                box.height = lengths->second;
                hasSize = true;
            } else if (name == "at") {
                const auto coordinates = layout::parseCoordinatePair(value);
                if (!coordinates)
                    throw bad(name, value);
                box.atX = coordinates->first;
                box.atY = coordinates->second;
            } else if (name == "anchor") {
                anchor = layout::parsePair(value);
                if (!anchor)
                    throw bad(name, value);
            } else if (name == "flow") {
                const NamedFlow* flow = findNamed(kFlows, value);
                if (!flow)
                    throw bad(name, value);
                box.flow = flow->value;
            } else if (name == "gap") {
                const auto gap = layout::parseFloat(value);
                if (!gap || *gap < 0)
                    throw bad(name, value);
                box.gap = *gap;
            } else if (name == "pad") {
                const auto pad = layout::parsePadding(value);
                if (!pad)
                    throw bad(name, value);
                box.pad = *pad;
            } else if (name == "align" || name == "alignSelf") {
                const NamedAlign* align = findNamed(kAligns, value);
                if (!align)
                    throw bad(name, value);
                if (name == "align")
                    box.align = align->value;
                else
                    box.selfAlign = align->value;
            } else if (name == "justify") {
                const NamedJustify* justify = findNamed(kJustifies, value);
                if (!justify)
                    throw bad(name, value);
                box.justify = justify->value;
            } else if (name == "z") {
                const std::optional<int> zOrder = layout::parseInt(value);
                if (!zOrder)
                    throw bad(name, value);
                built.zOrder = *zOrder;
            }
            continue;
        }
        // The loader states what form the property's value takes, so parsing happens here and the
        // handler receives a typed value. Unknown names fail the read instead of being ignored.
        const std::optional<PropertySpec> spec = loader->propertySpec(name);
        if (!spec)
            throw Failure{element.line, fmt::format("\"{}\" has no property \"{}\"", className, name)};
        const std::optional<PropertyValue> parsed = PropertyValue::parse(value, *spec);
        if (!parsed)
            throw bad(name, value);
        if (!loader->onHandleProperty(node.get(), parent, name, *parsed, *this))
            throw Failure{element.line, fmt::format("\"{}\" does not take property \"{}\"", className, name)};
    }
    // Applied after all properties, so the layout's anchor has the last word. Without one, the box
    // adopts the node's own anchor, keeping position() in step with the node.
    if (anchor)
        node->setAnchorPoint(*anchor);
    box.anchor = anchor.value_or(node->getAnchorPoint());
    if (!built.name.empty()) {
        node->setName(built.name);
        // The first node with a name is the one tracks refer to. Later ones still carry the name
        // and are still offered to the owner by bind.
        const bool known = std::any_of(m_namedNodes.begin(), m_namedNodes.end(),
                                       [&](const auto& entry) { return entry.first == built.name; });
        if (!known)
            m_namedNodes.emplace_back(built.name, node.get());
    }

    // Defaults: the root fills what it is given; a row or column fills a free parent and fits a flowing one.
    if (!hasSize) {
        if (isRoot) {
            box.width = box.height = layout::Length{layout::Length::Kind::Percent, 1};
            hasSize = true;
        } else if (box.flow != layout::Flow::Free && !parentFlows) {
            box.width = box.height = layout::Length{layout::Length::Kind::Fill, 0};
            hasSize = true;
        }
    }
    // An axis counts as explicit when its length is anything but Auto, defaults included: a fixed
    // width with an Auto height gives true and false.
    built.explicitWidth = hasSize && box.width.kind != layout::Length::Kind::Auto;
    built.explicitHeight = hasSize && box.height.kind != layout::Length::Kind::Auto;
    // Asked only now, because the node's properties, which may decide its size, have been applied.
    box.contentSize = loader->getLayoutContentSize(node.get());

    size_t nodeChildren = 0;
    for (const LayoutElement& child : element.children)
        if (child.tag != "timeline")
            ++nodeChildren;
    // Each child keeps a pointer to its box while later siblings are appended. Without room
    // reserved up front, growth would move the boxes and leave those pointers dangling. With two
    // nodes and one timeline, two places are enough.
    box.children.reserve(nodeChildren);
    built.children.reserve(nodeChildren);
    for (const LayoutElement& child : element.children) {
        if (child.tag == "timeline") {
            if (!isRoot)
                throw Failure{child.line, "a timeline belongs directly under <layout>"};
            // Timelines wait for readTimelines, when every named node is known.
            continue;
        }
        Built& childBuilt = built.children.emplace_back();
        childBuilt.box = &box.children.emplace_back();
        Node* childNode = readElement(child, node.get(), childBuilt, box.flow != layout::Flow::Free, false);
        // The recursion left the line at some deeper element, so it is set back before the child
        // is attached.
        m_line = child.line;
        // Passing the child's own tag keeps one that was already set on it.
        node->addChild(childNode, childBuilt.zOrder, childNode->getTag());
    }
    return node.get();
}

// Walks from parent to children once solve has filled the frames. With a frame at (10, 20) of size
// 100 by 40 and an anchor of (0.5, 0.5), the node goes to (60, 40); one that ignores its anchor
// goes to (10, 20).
void LayoutReader::place(const Built& built)
{
    const layout::Box& box = *built.box;
    const bool container = !built.children.empty();
    // A childless node with automatic size on both axes keeps the size it has. The last argument
    // lets the loader tell a requested size from one that merely follows from the children.
    if (built.explicitWidth || built.explicitHeight || container)
        built.loader->onResolvedSize(built.node, box.frame.size, built.explicitWidth || built.explicitHeight);
    built.node->setPosition(built.node->isIgnoreAnchorPointForPosition() ? box.frame.origin : box.position());
    for (const Built& child : built.children)
        place(child);
}

// Children come before their parent, so the owner receives a container after the named nodes
// inside it, and the root last.
void LayoutReader::bind(const Built& built)
{
    for (const Built& child : built.children)
        bind(child);
    if (built.name.empty() || !m_owner)
        return;
    if (auto* assigner = dynamic_cast<MemberVariableAssigner*>(m_owner))
        assigner->onAssignMember(m_owner, built.name, built.node);
}

// A null owner is fine here: dynamic_cast turns null into null, and the handler comes back empty,
// as it does for an owner that resolves no selectors.
ControlHandler LayoutReader::resolveControlHandler(std::string_view name) const
{
    if (auto* resolver = dynamic_cast<SelectorResolver*>(m_owner))
        return resolver->onResolveControlSelector(m_owner, name);
    return {};
}

MenuItemHandler LayoutReader::resolveMenuItemHandler(std::string_view name) const
{
    if (auto* resolver = dynamic_cast<SelectorResolver*>(m_owner))
        return resolver->onResolveMenuItemSelector(m_owner, name);
    return {};
}

// Warns and carries on: a missing file does not fail the read. The handler gets the same file and
// line as the log.
void LayoutReader::reportMissingFile(std::string_view kind, std::string_view name) const
{
    logWarning("{}:{}: the {} \"{}\" is missing", m_fileName, m_line, kind, name);
    if (const MissingFileHandler& handler = themeCache().missingFileHandler)
        handler(kind, name, m_fileName, m_line);
}

// Reads one track and guarantees at least one key, with times that never decrease. Node names are
// looked up among those collected by readElement, so the node tree has to be complete.
TimelineTrack LayoutReader::readTrack(const LayoutElement& entry, Node* rootNode)
{
    TimelineTrack track;
    const std::string* nodeName = entry.attribute("node");
    // A track without a node name animates the root.
    if (!nodeName || nodeName->empty()) {
        track.node = rootNode;
    } else {
        const auto found = std::find_if(m_namedNodes.begin(), m_namedNodes.end(),
                                        [&](const auto& named) { return named.first == *nodeName; });
        if (found == m_namedNodes.end())
            throw Failure{entry.line, fmt::format("no node named \"{}\"", *nodeName)};
        track.node = found->second;
    }
    const std::string* propertyName = entry.attribute("property");
    const NamedProperty* property = propertyName ? findNamed(kTimelineProperties, *propertyName) : nullptr;
    if (!property)
        throw Failure{entry.line,
                      fmt::format("unknown timeline property \"{}\"", propertyName ? *propertyName : std::string())};
    track.property = property->value;
    // The check is on the node's real type, so classes derived from Sprite pass.
    if (track.property == TimelineProperty::Frame && !dynamic_cast<Sprite*>(track.node))
        throw Failure{entry.line, "frame keys need a sprite"};
    if (const std::string* ease = entry.attribute("ease")) {
        const std::optional<EaseType> type = easing::fromName(*ease);
        if (!type)
            throw Failure{entry.line, fmt::format("unknown ease \"{}\"", *ease)};
        track.ease = *type;
    }
    // A given rate is stored whatever the ease. The defaults apply only to the two families listed
    // below; for other eases the parameter keeps its initial value.
    if (const std::string* rate = entry.attribute("rate")) {
        const std::optional<float> parameter = layout::parseFloat(*rate);
        if (!parameter)
            throw Failure{entry.line, fmt::format("bad rate \"{}\"", *rate)};
        track.easeParameter = *parameter;
    } else if (track.ease == EaseType::In || track.ease == EaseType::Out || track.ease == EaseType::InOut) {
        track.easeParameter = easing::kDefaultRate;
    } else if (track.ease == EaseType::ElasticIn || track.ease == EaseType::ElasticOut ||
               track.ease == EaseType::ElasticInOut) {
        track.easeParameter = easing::kDefaultElasticPeriod;
    }
    const std::string* keys = entry.attribute("keys");
    if (!keys)
        throw Failure{entry.line, "a track needs keys"};
    // Keys are "time:value" separated by spaces; a value's parts are separated by commas.
    size_t start = 0;
    const std::string& text = *keys;
    // Runs of separators are skipped, so "0:1  0.5:2" yields the words "0:1" and "0.5:2". Text
    // made only of separators yields no key and is refused after the loop.
    while (start < text.size()) {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
            ++start;
        if (start >= text.size())
            break;
        size_t stop = start;
        while (stop < text.size() && text[stop] != ' ' && text[stop] != '\t' && text[stop] != '\n')
            ++stop;
        // The track is passed while still being filled: readKey needs its property to read the
        // value and its last key to check the order.
        track.keys.push_back(readKey(std::string_view(text.data() + start, stop - start), track, entry.line));
        start = stop;
    }
    if (track.keys.empty())
        throw Failure{entry.line, "a track needs keys"};
    return track;
}

// Splits at the first colon, so a frame name may contain more of them: "0:a:b" is the text "a:b"
// at time 0.
TimelineKey LayoutReader::readKey(std::string_view word, const TimelineTrack& track, int line)
{
    const size_t colon = word.find(':');
    const auto time = colon == std::string_view::npos ? std::nullopt : layout::parseFloat(word.substr(0, colon));
    const auto badKey = Failure{line, fmt::format("bad key \"{}\"", word)};
    // A word without a colon has no time and stops here, so the substr below always starts after a
    // real colon. Equal times are allowed, as in "1:0 1:5"; only going back is refused.
    if (!time || *time < 0 || (!track.keys.empty() && *time < track.keys.back().time))
        throw badKey;
    const std::string_view value = word.substr(colon + 1);
    TimelineKey key;
    key.time = *time;
    switch (track.property) {
    case TimelineProperty::Position: {
        const auto words = layout::splitWords(value);
        const auto pair = layout::parsePair(value);
        // The word count is checked as well as the pair, so a lone number is refused for a
        // position. Scale leaves that decision to parsePair.
        if (words.size() != 2 || !pair)
            throw badKey;
        key.values = {pair->x, pair->y, 0};
        break;
    }
    case TimelineProperty::Scale: {
        const auto pair = layout::parsePair(value);
        if (!pair)
            throw badKey;
        key.values = {pair->x, pair->y, 0};
        break;
    }
    case TimelineProperty::Color: {
        const auto color = layout::parseColor(value);
        if (!color)
            throw badKey;
        key.values = {static_cast<float>(color->r), static_cast<float>(color->g), static_cast<float>(color->b)};
        break;
    }
    case TimelineProperty::Visible: {
        const auto visible = layout::parseBool(value);
        if (!visible)
            throw badKey;
        // Visibility is stored as a number like the other values, 1 for shown and 0 for hidden.
        key.values[0] = *visible ? 1 : 0;
        break;
    }
    case TimelineProperty::Frame:
        if (value.empty())
            throw badKey;
        key.text = std::string(value);
        break;
    case TimelineProperty::Opacity: {
        const auto opacity = layout::parseInt(value);
        if (!opacity || *opacity < 0 || *opacity > kMaxOpacity)
            throw badKey;
        key.values[0] = static_cast<float>(*opacity);
        break;
    }
    // Properties made of a single number, such as x, rotation or skewX, share this case.
    default: {
        const auto number = layout::parseFloat(value);
        if (!number)
            throw badKey;
        key.values[0] = *number;
        break;
    }
    }
    return key;
}

// Reads all timelines into local lists first and gives them to the manager only when every link
// between them has been resolved. Ids are the positions in file order, starting at 0.
void LayoutReader::readTimelines(const LayoutElement& root, Node* rootNode)
{
    // Entry i belongs to sequence i. The line is kept so that a broken link, found only later, can
    // still name its timeline.
    struct Pending {
        int line;
        std::string next;
    };
    std::vector<TimelineSequence> sequences;
    std::vector<Pending> chains;
    for (const LayoutElement& element : root.children) {
        if (element.tag != "timeline")
            continue;
        m_line = element.line;
        const std::string* name = element.attribute("name");
        if (!name || name->empty())
            throw Failure{element.line, "a timeline needs a name"};
        if (std::any_of(sequences.begin(), sequences.end(), [&](const auto& s) { return s.name == *name; }))
            throw Failure{element.line, fmt::format("timeline \"{}\" is defined twice", *name)};
        TimelineSequence sequence;
        sequence.name = *name;
        sequence.id = static_cast<int>(sequences.size());
        float end = 0;

        for (const LayoutElement& entry : element.children) {
            m_line = entry.line;
            if (entry.tag == "track") {
                // readTrack never returns a track without keys, so back() has something to return.
                TimelineTrack track = readTrack(entry, rootNode);
                // Keys run in time order, so the last one ends the track.
                end = std::max(end, track.keys.back().time);
                sequence.tracks.push_back(std::move(track));
            } else if (entry.tag == "call") {
                const std::string* at = entry.attribute("at");
                const std::string* handlerName = entry.attribute("on");
                const std::optional<float> time = at ? layout::parseFloat(*at) : std::nullopt;
                if (!time || *time < 0 || !handlerName || handlerName->empty())
                    throw Failure{entry.line, "a call needs a time (at) and a handler name (on)"};
                TimelineCall call;
                call.time = *time;
                // Without a resolver the handler stays empty, yet the call is kept and its time
                // still counts towards the duration.
                if (auto* resolver = dynamic_cast<SelectorResolver*>(m_owner))
                    call.handler = resolver->onResolveTimelineCallSelector(m_owner, *handlerName);
                end = std::max(end, call.time);
                sequence.calls.push_back(std::move(call));
            } else {
                throw Failure{entry.line, fmt::format("unknown timeline entry <{}>", entry.tag)};
            }
        }
        sequence.duration = end;
        // A length may extend a timeline but not cut its keys: with the last key at 1.5 and a call
        // at 2, "3" gives 3 and "1.8" fails.
        if (const std::string* length = element.attribute("length")) {
            const std::optional<float> duration = layout::parseFloat(*length);
            if (!duration || *duration < end)
                throw Failure{element.line, fmt::format("bad length \"{}\": the keys run to {}", *length, end)};
            sequence.duration = *duration;
        }
        if (const std::string* autoPlay = element.attribute("auto")) {
            const std::optional<bool> on = layout::parseBool(*autoPlay);
            if (!on)
                throw Failure{element.line, fmt::format("bad value \"{}\" for auto", *autoPlay)};
            // Each timeline with auto switched on makes this call in file order, so it can happen
            // more than once.
            if (*on)
                m_animationManager->setAutoPlaySequenceId(sequence.id);
        }
        chains.push_back({element.line, element.attribute("next") ? *element.attribute("next") : std::string()});
        sequences.push_back(std::move(sequence));
    }
    // Links are resolved in a second pass because a timeline may name one that stands later in the
    // file, or itself.
    for (size_t i = 0; i < sequences.size(); ++i) {
        if (chains[i].next.empty())
            continue;
        const auto next =
            std::find_if(sequences.begin(), sequences.end(), [&](const auto& s) { return s.name == chains[i].next; });
        if (next == sequences.end())
            throw Failure{chains[i].line, fmt::format("the next timeline \"{}\" does not exist", chains[i].next)};
        sequences[i].chainedId = next->id;
    }
    // The manager takes over the contents, so the local sequences must not be used after this
    // loop.
    for (TimelineSequence& sequence : sequences)
        m_animationManager->addSequence(std::move(sequence));
}

} // namespace engine
