/*
 * Checks theme and layout XML files against the pictures, fonts and styles they name, then copies
 * them to the output folder if this added no problem. buildLayouts reads the themes first, because
 * each layout is checked against the style names of one theme. readTheme and checkLayout share one
 * Checker, so picture and font names obey the same rules in both. Faults go into the caller's
 * Problems list instead of ending the run, so one run can report many of them.
 */
#include "tools/content/Layouts.h"

#include "tools/content/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

namespace content {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kThemeFile = "theme.xml";
// Limit on how far a style's "extends" chain is followed: 32 links pass, which is 33 styles in a
// row, and a 33rd link is reported.
constexpr int kMaxStyleDepth = 32;

// Splits at spaces, commas, tabs and newlines; runs of separators give no empty words. The loop
// goes one step past the end so that the last word is closed like the others. "big, red" yields
// "big" at i = 3 and "red" at i = 8, while the space at 4 only moves start.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t' && text[i] != '\n') {
            continue;
        }
        if (i > start) {
            out.emplace_back(text.substr(start, i - start));
        }
        start = i + 1;
    }
    return out;
}

// What readTheme passes on to checkLayout, which asks only whether a style name exists; the
// "extends" lists are followed in readTheme alone.
struct Theme {
    fs::path file;
    /// Style name to what it extends.
    std::map<std::string, std::vector<std::string>> styles;
};

// Keeps references to the allowed names and the problem list, so it must not outlive either.
class Checker {
public:
    Checker(const LayoutNames& names, Problems& problems) : m_names(names), m_problems(problems) {}

    /// The attribute values that must name things the build makes.
    void checkAttributes(const fs::path& file, const XmlFile& xml, const rapidxml::xml_node<>* node)
    {
        for (const rapidxml::xml_attribute<>* a = node->first_attribute(); a; a = a->next_attribute()) {
            const std::string_view name = a->name();
            const std::string value = a->value();
            // An empty value is let through; any other must match a sheet frame or an image path
            // exactly.
            if (namesPicture(name) && !value.empty() && !m_names.pictures.contains(value) &&
                !m_names.imageFiles.contains(value)) {
                m_problems.add(file, xml.lineOf(a), fmt::format("unknown picture \"{}\"", value));
            }
            // Goes by the value and not the attribute's name, so a .fnt file is checked wherever
            // it is written.
            if (value.ends_with(".fnt") && !m_names.fontFiles.contains(value)) {
                m_problems.add(file, xml.lineOf(a), fmt::format("unknown bitmap font \"{}\"", value));
            }
        }
    }

    /// A timeline's frame track names pictures in its keys.
    void checkTrack(const fs::path& file, const XmlFile& xml, const rapidxml::xml_node<>* track)
    {
        if (attributeOr(track, "property") != "frame") {
            return;
        }
        for (const std::string& key : words(attributeOr(track, "keys"))) {
            // The picture is what follows the first colon: "0.5:walk_2" gives "walk_2", and a key
            // without a colon is taken whole.
            const size_t colon = key.find(':');
            const std::string picture = colon == std::string::npos ? key : key.substr(colon + 1);
            if (!m_names.pictures.contains(picture) && !m_names.imageFiles.contains(picture)) {
                m_problems.add(file, xml.lineOf(track), fmt::format("unknown picture \"{}\"", picture));
            }
        }
    }

private:
    const LayoutNames& m_names;
    Problems& m_problems;
};

// Returns nothing only if the file cannot be read, does not parse or has another root element.
// Faults in single entries are reported but the theme is still returned, so layouts can be checked
// against its styles.
std::optional<Theme> readTheme(const fs::path& file, Checker& checker, Problems& problems)
{
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        problems.add(file, 0, "cannot be read");
        return std::nullopt;
    }
    const XmlFile xml(*text);
    if (!xml.ok()) {
        problems.add(file, xml.errorLine(), xml.error());
        return std::nullopt;
    }
    if (std::string_view(xml.root()->name()) != "theme") {
        problems.add(file, xml.lineOf(xml.root()), "a theme file begins with <theme>");
        return std::nullopt;
    }
    Theme theme{.file = file};
    std::map<std::string, int> lines;
    for (const rapidxml::xml_node<>* entry = xml.root()->first_node(); entry; entry = entry->next_sibling()) {
        if (entry->type() != rapidxml::node_element) {
            continue;
        }
        const std::string_view tag = entry->name();
        if (tag == "alias") {
            if (attributeOr(entry, "tag").empty() || attributeOr(entry, "class").empty()) {
                problems.add(file, xml.lineOf(entry), "an alias needs a tag and a class");
            }
            continue;
        }
        if (tag != "style") {
            problems.add(file, xml.lineOf(entry), fmt::format("unknown theme entry <{}>", tag));
            continue;
        }
        const std::string name(attributeOr(entry, "name"));
        if (name.empty()) {
            problems.add(file, xml.lineOf(entry), "a style needs a name");
            continue;
        }
        // emplace keeps the line of the first definition, which this message quotes and chain
        // faults point at, whereas the assignment below lets the last definition's "extends" win.
        if (const auto [at, added] = lines.emplace(name, xml.lineOf(entry)); !added) {
            problems.add(file, xml.lineOf(entry),
                         fmt::format("style \"{}\" is already defined on line {}", name, at->second));
        }
        theme.styles[name] = words(attributeOr(entry, "extends"));
        checker.checkAttributes(file, xml, entry);
    }
    // Each style starts its own walk. The stack is the path from it to the current style, with the
    // index of the next parent to visit. If a extends b and b extends a, the stack holds a and b
    // when a turns up again. Two parents sharing one base are no loop, because the first branch
    // has been popped by then.
    for (const auto& [name, bases] : theme.styles) {
        std::vector<std::string> chain{name};
        // Depth-first along "extends"; a name met again on the way is a loop.
        std::vector<std::pair<std::string, size_t>> stack{{name, 0}};
        while (!stack.empty()) {
            auto& [current, next] = stack.back();
            // Names are checked to exist before they are pushed, so this lookup adds no entry to
            // the map being iterated.
            const std::vector<std::string>& parents = theme.styles[current];
            if (next >= parents.size()) {
                stack.pop_back();
                continue;
            }
            // The index must advance before the emplace_back below, which may move the stack's
            // storage and leave current and next dangling.
            const std::string parent = parents[next++];
            const bool loops =
                std::any_of(stack.begin(), stack.end(), [&](const auto& e) { return e.first == parent; });
            if (!theme.styles.contains(parent) || loops || stack.size() > kMaxStyleDepth) {
                problems.add(file, lines[name],
                             fmt::format("style \"{}\" extends \"{}\", which does not exist or loops", name, parent));
                // Ends the walk at the first fault, so a starting style gets at most one chain
                // report.
                break;
            }
            stack.emplace_back(parent, 0);
        }
    }
    return theme;
}

void checkLayout(const fs::path& file, const Theme* theme, Checker& checker, Problems& problems)
{
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        problems.add(file, 0, "cannot be read");
        return;
    }
    const XmlFile xml(*text);
    if (!xml.ok()) {
        problems.add(file, xml.errorLine(), xml.error());
        return;
    }
    if (std::string_view(xml.root()->name()) != "layout") {
        problems.add(file, xml.lineOf(xml.root()), "a layout begins with <layout>");
        return;
    }
    // Walks the tree with its own stack instead of recursion. The last child pushed is popped
    // first, so problems among siblings are reported from the last to the first.
    std::vector<const rapidxml::xml_node<>*> pending{xml.root()};
    while (!pending.empty()) {
        const rapidxml::xml_node<>* node = pending.back();
        pending.pop_back();
        if (std::string_view(node->name()) == "track") {
            checker.checkTrack(file, xml, node);
        }
        checker.checkAttributes(file, xml, node);
        if (const rapidxml::xml_attribute<>* style = node->first_attribute("style")) {
            for (const std::string& name : words(style->value())) {
                // Without a theme, each style name used is unknown.
                if (!theme || !theme->styles.contains(name)) {
                    problems.add(file, xml.lineOf(style), fmt::format("unknown style \"{}\"", name));
                }
            }
        }
        for (const rapidxml::xml_node<>* child = node->first_node(); child; child = child->next_sibling()) {
            if (child->type() == rapidxml::node_element) {
                pending.push_back(child);
            }
        }
    }
}

} // namespace

// The length test leaves out a bare "Image", which has exactly 5 characters.
bool namesPicture(std::string_view attribute)
{
    return attribute == "image" || attribute == "frame" || (attribute.size() > 5 && attribute.ends_with("Image"));
}

LayoutsResult buildLayouts(const fs::path& sourceFolder, const fs::path& outFolder, const LayoutNames& names,
                           Problems& problems)
{
    LayoutsResult result;
    const size_t before = problems.size();
    Checker checker(names, problems);
    std::map<fs::path, Theme> themes;
    const std::vector<fs::path> files = filesUnder(sourceFolder, ".xml");
    for (const fs::path& file : files) {
        if (file.filename() == kThemeFile) {
            if (std::optional<Theme> theme = readTheme(file, checker, problems)) {
                result.styles += theme->styles.size();
                themes.emplace(file.parent_path(), std::move(*theme));
            }
        }
    }
    for (const fs::path& file : files) {
        if (file.filename() == kThemeFile) {
            continue;
        }
        // The theme beside the layout, else the one the game sets for all: the theme of the layouts' root.
        const Theme* theme = nullptr;
        // Only the layout's own folder and the root are tried, not the folders between. Paths
        // compare as spelled, so sourceFolder must be written the way parent_path() gives it.
        if (const auto found = themes.find(file.parent_path()); found != themes.end()) {
            theme = &found->second;
        } else if (const auto top = themes.find(sourceFolder); top != themes.end()) {
            theme = &top->second;
        }
        checkLayout(file, theme, checker, problems);
        ++result.layouts;
    }
    // Compared with the count on entry: problems from earlier build steps do not hold back the
    // copy, but a single fault found here holds back all of it.
    if (problems.size() != before) {
        return result;
    }
    // Theme files are in this list too, so they are copied along with the layouts.
    for (const fs::path& file : files) {
        const fs::path target = outFolder / fs::relative(file, sourceFolder);
        const std::optional<std::string> bytes = readFile(file);
        // A target that already has the same bytes is not rewritten.
        if (bytes && readFile(target) != bytes && !writeFile(target, *bytes)) {
            problems.add(target, 0, "cannot be written");
        }
    }
    return result;
}

} // namespace content
