/*
 * Splits tagged text into plain text, styled runs and link styles in one pass from left to right.
 * parseMarkup keeps a stack of open tags; parseTag judges what stands between two brackets, and
 * styleOf folds the stack into the one style that holds at that point. A run is written when that
 * style changes or the text ends, so runs are in text order and never overlap.
 */
#include "engine/text/TextMarkup.h"

#include <algorithm>

namespace engine {
namespace {

enum class TagKind { Color, Underline, Link };

// An entry on the stack of open tags. The colour counts only for a colour tag, the link index only
// for a link tag.
struct OpenTag {
    TagKind kind = TagKind::Color;
    Color4B color;
    int link = -1;
};

struct Tag {
    TagKind kind = TagKind::Color;
    bool closing = false;
    Color4B color;
    LinkStyle link;
};

constexpr std::string_view kColorOpen = "color=";
constexpr std::string_view kLinkOpen = "link";
constexpr size_t kArgbDigits = 8;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Reads the attributes of a link tag ("bg=... bg_click=..."); unknown attributes are tolerated.
std::optional<LinkStyle> parseLinkAttributes(std::string_view attrs)
{
    LinkStyle style;
    while (!attrs.empty()) {
        const size_t start = attrs.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        attrs.remove_prefix(start);
        // The last attribute has no space after it; find then gives npos, which min turns into the
        // rest of the string.
        const size_t end = std::min(attrs.find(' '), attrs.size());
        const std::string_view item = attrs.substr(0, end);
        attrs.remove_prefix(end);
        const size_t eq = item.find('=');
        // An item without '=' rejects the whole tag, which then stays in the text as typed.
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = item.substr(0, eq);
        // The value is parsed for every key, but a failure counts only for the two known ones, so
        // an unknown key may hold anything. When a key is repeated, the last value wins.
        const auto color = parseArgbHex(item.substr(eq + 1));
        if (key == "bg" && color)
            style.background = *color;
        else if (key == "bg_click" && color)
            style.pressedBackground = *color;
        else if (key == "bg" || key == "bg_click")
            return std::nullopt;
    }
    return style;
}

/// The tag inside the brackets, or nothing when it is none of ours.
std::optional<Tag> parseTag(std::string_view body)
{
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            tag.kind = TagKind::Color;
        else if (body == "u")
            tag.kind = TagKind::Underline;
        else if (body == "link")
            tag.kind = TagKind::Link;
        else
            return std::nullopt;
        return tag;
    }
    if (body == "u") {
        tag.kind = TagKind::Underline;
        return tag;
    }
    if (body.starts_with(kColorOpen)) {
        const auto color = parseArgbHex(body.substr(kColorOpen.size()));
        if (!color)
            return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    // The name must end there or be followed by a space, so "[linked]" is not taken for a link.
    if (body.starts_with(kLinkOpen) && (body.size() == kLinkOpen.size() || body[kLinkOpen.size()] == ' ')) {
        const auto style = parseLinkAttributes(body.substr(kLinkOpen.size()));
        if (!style)
            return std::nullopt;
        tag.kind = TagKind::Link;
        tag.link = *style;
        return tag;
    }
    return std::nullopt;
}

struct Style {
    std::optional<Color4B> color;
    bool underline = false;
    int link = -1;

    bool isPlain() const { return !color && !underline && link < 0; }
    bool operator==(const Style&) const = default;
};

// Goes from the outermost tag to the innermost, so an inner colour or link replaces the outer one
// and the outer returns once the inner closes. Underline holds while at least one such tag is
// open.
Style styleOf(const std::vector<OpenTag>& open)
{
    Style style;
    for (const OpenTag& tag : open) {
        switch (tag.kind) {
        case TagKind::Color:
            style.color = tag.color;
            break;
        case TagKind::Underline:
            style.underline = true;
            break;
        case TagKind::Link:
            style.link = tag.link;
            break;
        }
    }
    return style;
}

} // namespace

std::optional<Color4B> parseArgbHex(std::string_view hex)
{
    if (hex.size() != kArgbDigits)
        return std::nullopt;
    uint8_t bytes[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        const int hi = hexValue(hex[2 * i]);
        const int lo = hexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Alpha is read first but stored last: "80FF0000" gives the bytes 128, 255, 0, 0 and so red
    // 255, green 0, blue 0, alpha 128.
    return Color4B{bytes[1], bytes[2], bytes[3], bytes[0]};
}

bool MarkedText::hasColor() const
{
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.color.has_value(); });
}

// For "a[u]bc[/u]d" the plain text is "abcd" with one underlined run from 1 to 3.
MarkedText parseMarkup(std::string_view text)
{
    MarkedText out;
    out.plain.reserve(text.size());
    std::vector<OpenTag> open;
    Style current;
    size_t runStart = 0;

    // Empty and unstyled stretches leave no run, but the start moves on in either case so that the
    // next run begins at the right byte.
    auto closeRun = [&] {
        if (out.plain.size() > runStart && !current.isPlain())
            out.runs.push_back({runStart, out.plain.size(), current.color, current.underline, current.link});
        runStart = out.plain.size();
    };
    auto restyle = [&] {
        const Style next = styleOf(open);
        // Tags that change nothing, such as an underline inside an underline, do not split the
        // run.
        if (next == current)
            return;
        // The run must be closed before the style is replaced, since closeRun writes the style
        // that held up to here.
        closeRun();
        current = next;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            // Takes the nearest ']'. In "[a[u]b" the body is "a[u", no tag, so only the first '['
            // is copied and the scan goes on to find "[u]".
            const size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                if (auto tag = parseTag(text.substr(i + 1, close - i - 1))) {
                    bool consumed = true;
                    if (!tag->closing) {
                        OpenTag entry{tag->kind, tag->color, -1};
                        if (tag->kind == TagKind::Link) {
                            // The index is given when the tag opens, so an outer link comes before
                            // one nested in it, and a link around no text still uses up a number.
                            entry.link = static_cast<int>(out.links.size());
                            out.links.push_back(tag->link);
                        }
                        open.push_back(entry);
                    } else {
                        // Closes the innermost open tag of the same kind, wherever it lies in the
                        // stack. Tags opened after it stay open, so overlapping tags work too: in
                        // "[u]a[link]b[/u]c[/link]" the "c" is still in the link.
                        const auto match = std::find_if(open.rbegin(), open.rend(),
                                                        [&](const OpenTag& o) { return o.kind == tag->kind; });
                        if (match != open.rend())
                            open.erase(std::next(match).base());
                        else
                            consumed = false;
                    }
                    if (consumed) {
                        restyle();
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Copying byte by byte keeps UTF-8 whole, as the bytes of a multi-byte character never
        // equal a bracket.
        out.plain.push_back(text[i]);
        ++i;
    }
    // Tags left open reach to the end of the text.
    closeRun();
    return out;
}

} // namespace engine
