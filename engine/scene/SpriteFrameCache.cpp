/*
 * Turns sheet property lists into named SpriteFrames and answers lookups by name. The file loaders
 * find the list and its texture, then hand both to addSpriteFramesWithDictionary, which parses
 * every entry before it changes the cache. Two maps hold the state: m_frames leads from a name to
 * its frame, and m_framesBySheet from a sheet to the names it defined. The second map makes a
 * repeated load return early and lets a whole sheet be removed by its file name.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"
#include "engine/base/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <charconv>
#include <optional>
#include <vector>

namespace engine {

namespace {

/// The numbers of "{{x,y},{w,h}}", "{x,y}" and the like, in order.
std::optional<std::vector<float>> numbersOf(std::string_view text, size_t expected)
{
    std::vector<float> numbers;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Braces, commas and blanks are all mere separators, so nesting is not checked:
        // "{{1,2},{3,4}}" and "1 2 3 4" both give four numbers.
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        float value = 0;
        // from_chars ignores the locale, so the decimal sign is a point on every system. It takes
        // no leading plus sign, and a stray letter makes the whole text fail.
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (error != std::errc())
            return std::nullopt;
        numbers.push_back(value);
        i = static_cast<size_t>(end - text.data());
    }
    // An empty text yields zero numbers and is rejected here, since the callers ask for 1, 2 or 4.
    if (numbers.size() != expected)
        return std::nullopt;
    return numbers;
}

// Keeps the slash so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string directoryOf(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Holds one entry as plain values until the whole sheet has parsed, so no SpriteFrame is created
// for a sheet that turns out malformed.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

/// One frame of a sheet; nothing, with the reason, when it is malformed.
std::optional<ParsedFrame> parseFrame(const std::string& name, const Dictionary& frame, int format, std::string& fault)
{
    ParsedFrame parsed;
    parsed.name = name;
    // Fetches a key's numbers and, only on failure, writes the reason into the caller's fault
    // text.
    const auto need = [&](std::string_view key, size_t count) -> std::optional<std::vector<float>> {
        auto numbers = numbersOf(frame.valueForKey(key).getString(), count);
        if (!numbers)
            fault = fmt::format("frame \"{}\": bad or missing \"{}\"", name, key);
        return numbers;
    };
    if (format == 0) {
        // This order fixes the indexes used below: 0 to 3 are the rectangle, 4 and 5 the offset, 6
        // and 7 the original size.
        const char* keys[] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"};
        float values[8] = {};
        for (size_t i = 0; i < 8; ++i) {
            const auto numbers = need(keys[i], 1);
            if (!numbers)
                return std::nullopt;
            values[i] = (*numbers)[0];
        }
        parsed.rect = {values[0], values[1], values[2], values[3]};
        parsed.offset = {values[4], values[5]};
        // The original size may carry a minus sign in this format; -32 becomes 32.
        parsed.originalSize = {std::abs(values[6]), std::abs(values[7])};
        return parsed;
    }
    if (format == 1 || format == 2) {
        // Each lookup runs only if the one before it succeeded, so the fault names the first bad
        // key and testing the last result covers all three.
        const auto rect = need("frame", 4);
        const auto offset = rect ? need("offset", 2) : std::nullopt;
        const auto source = offset ? need("sourceSize", 2) : std::nullopt;
        if (!source)
            return std::nullopt;
        parsed.rect = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
        parsed.offset = {(*offset)[0], (*offset)[1]};
        parsed.originalSize = {(*source)[0], (*source)[1]};
        // Format 1 ignores a "rotated" key; only format 2 reads it.
        parsed.rotated = format == 2 && frame.valueForKey("rotated").boolValue();
        return parsed;
    }
    if (format == 3) {
        const auto size = need("spriteSize", 2);
        const auto offset = size ? need("spriteOffset", 2) : std::nullopt;
        const auto source = offset ? need("spriteSourceSize", 2) : std::nullopt;
        const auto rect = source ? need("textureRect", 4) : std::nullopt;
        if (!rect)
            return std::nullopt;
        // textureRect must hold four numbers, but only its origin is used; the size comes from
        // spriteSize. With "{{10,20},{30,40}}" and a spriteSize of "{40,30}" the rectangle is 10,
        // 20, 40, 30.
        parsed.rect = {(*rect)[0], (*rect)[1], (*size)[0], (*size)[1]};
        parsed.offset = {(*offset)[0], (*offset)[1]};
        parsed.originalSize = {(*source)[0], (*source)[1]};
        parsed.rotated = frame.valueForKey("textureRotated").boolValue();
        if (const auto* aliases = frame.objectAs<Array>("aliases"))
            for (const auto& alias : *aliases)
                if (const auto* text = dynamic_cast<const String*>(alias.get()))
                    parsed.aliases.push_back(text->getString());
        return parsed;
    }
    fault = fmt::format("unknown sheet format {}", format);
    return std::nullopt;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view plist) const
{
    // Consults the sheet record alone, which the removal of single frames does not change.
    return m_framesBySheet.contains(std::string(plist));
}

namespace {

/// The texture a sheet names, next to the sheet; or the sheet's own name with ".png".
std::string textureNameOf(const Dictionary& dictionary, std::string_view plist)
{
    std::string textureName;
    if (const auto* metadata = dictionary.objectAs<Dictionary>("metadata"))
        textureName = metadata->valueForKey("textureFileName").getString();
    if (textureName.empty()) {
        textureName = std::string(plist);
        const auto dot = textureName.find_last_of('.');
        // The directory is already part of the list's path, so "ui/menu.plist" becomes
        // "ui/menu.png". A name taken from the metadata has no such prefix and gets it in the
        // other branch.
        textureName = (dot == std::string::npos ? textureName : textureName.substr(0, dot)) + ".png";
    } else {
        textureName = directoryOf(plist) + textureName;
    }
    return textureName;
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist)
{
    if (isSheetLoaded(plist))
        return true;
    Dictionary* dictionary = plist::readDictionaryFile(plist);
    if (!dictionary)
        return false;
    const std::string textureName = textureNameOf(*dictionary, plist);
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) {
        logError("{}: the sheet's texture {} cannot be loaded", plist, textureName);
        return false;
    }
    if (!addSpriteFramesWithDictionary(*dictionary, texture, plist))
        return false;
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFileAsync(std::string_view plist, std::function<void(bool)> done)
{
    // Outcomes known before the texture load starts are posted through runOnMainThread, so done is
    // not called directly from inside this function. An empty done is allowed.
    const auto finish = [done](bool ok) {
        if (done)
            runOnMainThread([done, ok] { done(ok); });
    };
    if (isSheetLoaded(plist)) {
        finish(true);
        return;
    }
    // The callback below captures this reference, which keeps the parsed list alive until the
    // texture arrives.
    RefPtr<Dictionary> dictionary(plist::readDictionaryFile(plist));
    if (!dictionary) {
        finish(false);
        return;
    }
    // Owns a copy of the name, because the characters behind the caller's view may be gone when
    // the callback runs.
    const std::string name(plist);
    const std::string textureName = textureNameOf(*dictionary, plist);
    TextureCache::getInstance().addImageAsync(textureName, [this, dictionary, name, textureName, done](Texture2D* t) {
        bool ok = false;
        if (!t)
            logError("{}: the sheet's texture {} cannot be loaded", name, textureName);
        else
            ok = isSheetLoaded(name) || addSpriteFramesWithDictionary(*dictionary, t, name);
        if (done)
            done(ok);
    });
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, std::string_view textureName)
{
    if (isSheetLoaded(plist))
        return true;
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) {
        logError("{}: the sheet's texture {} cannot be loaded", plist, textureName);
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, Texture2D* texture)
{
    if (isSheetLoaded(plist))
        return true;
    if (!texture) {
        logError("{}: no texture for the sheet", plist);
        return false;
    }
    Dictionary* dictionary = plist::readDictionaryFile(plist);
    return dictionary && addSpriteFramesWithDictionary(*dictionary, texture, plist);
}

// The source text names the sheet in log lines and is also the key stored in m_framesBySheet, so
// it must equal the name later given to isSheetLoaded and removeSpriteFramesFromFile.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary& dictionary, Texture2D* texture,
                                                     std::string_view source)
{
    const auto* frames = dictionary.objectAs<Dictionary>("frames");
    if (!frames) {
        logError("{}: the sheet has no \"frames\"", source);
        return false;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (const auto* metadata = dictionary.objectAs<Dictionary>("metadata"))
        format = metadata->valueForKey("format").intValue();
    // All or nothing: a malformed frame leaves the cache as it was.
    std::vector<ParsedFrame> parsed;
    for (const auto& entry : *frames) {
        const auto* frame = dynamic_cast<const Dictionary*>(entry.value.get());
        // This text survives only when the entry is no dictionary; parseFrame overwrites it with
        // its own reason when it fails.
        std::string fault = fmt::format("frame \"{}\" is not a dictionary", entry.key);
        std::optional<ParsedFrame> one = frame ? parseFrame(entry.key, *frame, format, fault) : std::nullopt;
        if (!one) {
            logError("{}: malformed sheet: {}", source, fault);
            return false;
        }
        parsed.push_back(std::move(*one));
    }
    // The record is created even when the sheet defines no frames, so an empty sheet also counts
    // as loaded.
    auto& names = m_framesBySheet[std::string(source)];
    for (const ParsedFrame& p : parsed) {
        SpriteFrame* frame = SpriteFrame::create(texture, p.rect, p.rotated, p.offset, p.originalSize);
        // A name that is already present is replaced, so the sheet loaded last wins.
        m_frames[p.name] = frame;
        names.insert(p.name);
        for (const std::string& alias : p.aliases) {
            // An alias points at the same frame object, so a change made through one name shows
            // under the other.
            m_frames[alias] = frame;
            names.insert(alias);
        }
    }
    return true;
}

// Replaces a frame of the same name and ignores null. The name is not entered in any sheet's
// record.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name)
{
    if (frame)
        m_frames[std::string(name)] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(std::string_view name) const
{
    const auto it = m_frames.find(std::string(name));
    // The cache keeps its own reference; a caller that needs the frame after a removal must hold
    // one too.
    return it == m_frames.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const
{
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) {
        logWarning("SpriteFrameCache: no frame named \"{}\"", name);
        ContentGaps::record("picture", name, "SpriteFrameCache");
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name)
{
    m_frames.erase(std::string(name));
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist)
{
    const auto it = m_framesBySheet.find(std::string(plist));
    if (it == m_framesBySheet.end())
        return;
    // The record lists aliases as well, so they go with the names. It is erased last because the
    // loop is still reading it.
    for (const std::string& name : it->second)
        m_frames.erase(name);
    m_framesBySheet.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture)
{
    // Compares through getTexture, which loads the texture of a frame that so far knows only its
    // file name.
    std::erase_if(m_frames, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of one means that the map's own reference is the last one left.
    std::erase_if(m_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    // Clearing the sheet records too is what allows the same sheets to be loaded again.
    m_framesBySheet.clear();
}

} // namespace engine
