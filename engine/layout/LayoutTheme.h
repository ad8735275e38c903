// The one theme of the layouts: named styles of attribute defaults and the class behind each element tag.
#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A theme file holds `<style name=".." extends=".." attr=".."/>` and `<alias tag=".." class=".."/>` entries.
/// An element takes, weakest first: the style named after its tag, the styles its `style` attribute names (in order),
/// then its own attributes.
class LayoutTheme : public Ref {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    /// An empty theme: the engine's own tags only.
    static LayoutTheme* create();
    /// Reads a theme file (through the search paths); null, with one log line naming file and line, when it is
    /// malformed or names a style that does not exist.
    static LayoutTheme* createFromFile(std::string_view path);
    /// The same from text; `fileName` names the source in messages.
    static LayoutTheme* createFromText(std::string_view text, std::string_view fileName);

    /// The class name that a tag creates: the theme's alias, else the engine's own alias, else the tag itself.
    std::string classForTag(std::string_view tag) const;
    void setAlias(std::string_view tag, std::string_view className);

    bool hasStyle(std::string_view name) const { return m_styles.contains(name); }
    /// Adds or replaces a style; its `extends` chain is resolved when it is used.
    void setStyle(std::string_view name, Attributes attributes);

    /// The attributes an element ends up with, in a stable order (styles first, then the element's own). Answers
    /// false, naming the style in `missing`, when the element uses a style that does not exist.
    bool resolve(const LayoutElement& element, Attributes& out, std::string& missing) const;

private:
    bool addStyleChain(std::string_view name, Attributes& out, std::string& missing, int depth) const;
    static void merge(Attributes& into, const Attributes& from);

    std::map<std::string, Attributes, std::less<>> m_styles;
    std::map<std::string, std::string, std::less<>> m_aliases;
};

} // namespace engine
