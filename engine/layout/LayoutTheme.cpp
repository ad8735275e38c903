/*
 * Turns theme entries into two tables, styles by name and classes by tag, and works out from them
 * the class and the final attributes of a layout element. A theme is filled from a file, whose
 * text takes the same path as text given directly, or entry by entry through the setters. The
 * bases of a style are kept as written and followed at each lookup, so a style may be defined
 * after one that extends it. Precedence comes from the order of merging: a later value overwrites
 * an earlier one.
 */
#include "engine/layout/LayoutTheme.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutValues.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

/// Styles may extend each other; a chain this deep can only be a loop.
constexpr int kMaxStyleDepth = 16;

struct TagAlias {
    std::string_view tag;
    std::string_view className;
};

/// The engine's own element names. `row` and `column` are plain nodes that place their children.
constexpr std::array kEngineAliases{
    TagAlias{"node", "Node"},
    TagAlias{"row", "Node"},
    TagAlias{"column", "Node"},
    TagAlias{"layer", "Layer"},
    TagAlias{"colorlayer", "LayerColor"},
    TagAlias{"sprite", "Sprite"},
    TagAlias{"panel", "Scale9Sprite"},
    TagAlias{"label", "LabelTTF"},
    TagAlias{"bmlabel", "LabelBMFont"},
    TagAlias{"button", "ControlButton"},
    TagAlias{"editbox", "EditBox"},
    TagAlias{"scrollview", "ScrollView"},
};

} // namespace

LayoutTheme* LayoutTheme::create()
{
    auto* theme = new LayoutTheme();
    theme->autorelease();
    return theme;
}

LayoutTheme* LayoutTheme::createFromFile(std::string_view path)
{
    const std::optional<std::string> text = FileUtils::getInstance().readFile(path);
    if (!text) {
        logError("{}: the theme cannot be read", path);
        return nullptr;
    }
    return createFromText(*text, path);
}

LayoutTheme* LayoutTheme::createFromText(std::string_view text, std::string_view fileName)
{
    std::string error;
    const std::optional<LayoutDocument> document = LayoutDocument::parse(text, fileName, error);
    if (!document) {
        logError("{}", error);
        return nullptr;
    }
    const LayoutElement& root = document->root();
    if (root.tag != "theme") {
        logError("{}:{}: a theme file begins with <theme>, not <{}>", fileName, root.line, root.tag);
        return nullptr;
    }
    RefPtr<LayoutTheme> theme = create();
    for (const LayoutElement& entry : root.children) {
        if (entry.tag == "alias") {
            const std::string* tag = entry.attribute("tag");
            const std::string* className = entry.attribute("class");
            if (!tag || !className) {
                logError("{}:{}: an alias needs a tag and a class", fileName, entry.line);
                return nullptr;
            }
            theme->setAlias(*tag, *className);
        } else if (entry.tag == "style") {
            const std::string* name = entry.attribute("name");
            if (!name || name->empty()) {
                logError("{}:{}: a style needs a name", fileName, entry.line);
                return nullptr;
            }
            Attributes attributes;
            // `name` becomes the key of the map and is left out here, or elements would inherit it
            // as an attribute. `extends` stays in, because addStyleChain reads it from the stored
            // list.
            for (const auto& [key, value] : entry.attributes)
                if (key != "name")
                    attributes.emplace_back(key, value);
            theme->setStyle(*name, std::move(attributes));
        } else {
            logError("{}:{}: unknown theme entry <{}>", fileName, entry.line, entry.tag);
            return nullptr;
        }
    }
    // Every chain must end in known styles, and none may loop: found now rather than on some later screen.
    for (const LayoutElement& entry : root.children) {
        if (entry.tag != "style")
            continue;
        // The collected attributes are thrown away; the walk is made for its answer alone. The
        // name can be dereferenced because the first loop has already refused styles without one.
        Attributes scratch;
        std::string missing;
        if (!theme->addStyleChain(*entry.attribute("name"), scratch, missing, 0)) {
            logError("{}:{}: style \"{}\" extends \"{}\", which does not exist or loops", fileName, entry.line,
                     *entry.attribute("name"), missing);
            return nullptr;
        }
    }
    // The raw pointer outlives the local RefPtr because create() autoreleased the theme; a caller
    // that keeps it must hold a reference of its own.
    return theme.get();
}

std::string LayoutTheme::classForTag(std::string_view tag) const
{
    if (const auto found = m_aliases.find(tag); found != m_aliases.end())
        return found->second;
    // Searched after the theme's aliases, so a theme can give `button` another class without a
    // change to this table.
    for (const TagAlias& alias : kEngineAliases)
        if (alias.tag == tag)
            return std::string(alias.className);
    return std::string(tag);
}

void LayoutTheme::setAlias(std::string_view tag, std::string_view className)
{
    m_aliases.insert_or_assign(std::string(tag), std::string(className));
}

void LayoutTheme::setStyle(std::string_view name, Attributes attributes)
{
    m_styles.insert_or_assign(std::string(name), std::move(attributes));
}

// Overwrites in place and appends what is new, so a key keeps the position where it was first set.
// Merging `color=blue scale=2` into `color=red tag=1` gives `color=blue tag=1 scale=2`.
void LayoutTheme::merge(Attributes& into, const Attributes& from)
{
    for (const auto& [key, value] : from) {
        auto same = std::find_if(into.begin(), into.end(), [&](const auto& entry) { return entry.first == key; });
        if (same != into.end())
            same->second = value;
        else
            into.emplace_back(key, value);
    }
}

// Adds the bases to `out` first, depth first and in the order written, then the style's own
// attributes. After a failure `out` may hold part of the chain and must not be used.
bool LayoutTheme::addStyleChain(std::string_view name, Attributes& out, std::string& missing, int depth) const
{
    const auto found = m_styles.find(name);
    // Callers start at depth 0, so a chain of 17 styles passes and an 18th fails. If a and b
    // extend each other, a walk begun at a stops at depth 17 with b in `missing`.
    if (found == m_styles.end() || depth > kMaxStyleDepth) {
        missing = std::string(name);
        return false;
    }
    // Own attributes are set aside and merged after the loop, so they win over the bases wherever
    // `extends` stands among them.
    Attributes own;
    for (const auto& [key, value] : found->second) {
        if (key != "extends")
            own.emplace_back(key, value);
        else
            for (std::string_view base : layout::splitWords(value))
                if (!addStyleChain(base, out, missing, depth + 1))
                    return false;
    }
    merge(out, own);
    return true;
}

bool LayoutTheme::resolve(const LayoutElement& element, Attributes& out, std::string& missing) const
{
    out.clear();
    // A tag without a style of its own is normal, hence the test before the walk. Names in the
    // `style` attribute get no such test: an unknown one fails the element.
    if (m_styles.contains(element.tag) && !addStyleChain(element.tag, out, missing, 0))
        return false;
    if (const std::string* styles = element.attribute("style"))
        for (std::string_view name : layout::splitWords(*styles))
            if (!addStyleChain(name, out, missing, 0))
                return false;
    Attributes own;
    for (const auto& [key, value] : element.attributes)
        if (key != "style")
            own.push_back({key, value});
    merge(out, own);
    return true;
}

} // namespace engine
