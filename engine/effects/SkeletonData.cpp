/*
 * Turns atlas text and skeleton JSON into the tables that an animated node poses and draws from.
 * The atlas must be loaded first, because attachments are resolved to regions inside it and keep
 * pointers to them; the skeleton shares ownership of the atlas to keep those valid. SkeletonParser
 * reads bones, slots, skins and animations in that order, replacing names with indexes into what
 * was read before. A fatal problem is logged and yields null, never a half-filled result.
 * Afterwards the find methods answer lookups by name, and SkeletonCurve eases between keys.
 */
#include "engine/effects/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

using Json = nlohmann::json;

// Stripping '\r' lets files with Windows line ends parse, as the atlas reader splits only at '\n'.
// Text made up of nothing but blanks gives an empty view.
std::string_view trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

/// "2, 4" or "2,4,8,16": nothing when a part is not a whole number or the count differs.
std::optional<std::vector<int>> integers(std::string_view text, size_t count)
{
    std::vector<int> values;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = trim(text.substr(0, comma));
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts no leading blanks, which is why the part was trimmed, and it stops
        // quietly at the first odd character. Comparing `end` is what rejects "12px" or "1.5".
        if (error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count)
        return std::nullopt;
    return values;
}

std::string folderOf(std::string_view path)
{
    // The slash is kept so that a file name can be appended directly: "art/hero.atlas" gives
    // "art/", and a bare "hero.atlas" gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

float numberOr(const Json& object, const char* key, float fallback)
{
    // A missing key, a value of the wrong type and an `object` that is not a JSON object all give
    // the fallback, since find() then returns end(). Json::value() would throw for the latter two.
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

std::string textOr(const Json& object, const char* key, std::string fallback = {})
{
    // A JSON null is not a string, so it gives the fallback too; an attachment set to null thus
    // reads as an empty name.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

/// "RRGGBBAA" or "RRGGBB"; white for anything else.
Color4F parseColor(const std::string& hex)
{
    if (hex.size() != 6 && hex.size() != 8)
        return Color4F();
    // Reads two hex digits at `at`. "ff8000" gives 1, 128 / 255 and 0, and alpha is 1 because the
    // text has only six digits.
    auto channel = [&hex](size_t at) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
        return error == std::errc() ? static_cast<float>(value) / 255 : 1.0f;
    };
    return Color4F(channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f);
}

SkeletonCurve parseCurve(const Json& key)
{
    SkeletonCurve curve;
    const auto found = key.find("curve");
    if (found == key.end())
        return curve;
    // A curve comes in one of three forms: the word "stepped", a list of four control values, or a
    // single number with the rest in "c2" to "c4". In any other form the curve keeps its default.
    if (found->is_string() && found->get<std::string>() == "stepped") {
        curve.kind = SkeletonCurve::Kind::Stepped;
    } else if (found->is_array() && found->size() >= 4 && (*found)[0].is_number()) {
        curve.kind = SkeletonCurve::Kind::Bezier;
        curve.cx1 = (*found)[0].get<float>();
        curve.cy1 = (*found)[1].get<float>();
        curve.cx2 = (*found)[2].get<float>();
        curve.cy2 = (*found)[3].get<float>();
    } else if (found->is_number()) {
        curve.kind = SkeletonCurve::Kind::Bezier;
        // Absent companions fall back to 0, 1 and 1. A "curve" of 0.25 with "c3" of 0.75 gives the
        // control points (0.25, 0) and (0.75, 1).
        curve.cx1 = found->get<float>();
        curve.cy1 = numberOr(key, "c2", 0);
        curve.cx2 = numberOr(key, "c3", 1);
        curve.cy2 = numberOr(key, "c4", 1);
    }
    return curve;
}

SkeletonBlend parseBlend(const std::string& name)
{
    if (name == "additive")
        return SkeletonBlend::Additive;
    if (name == "multiply")
        return SkeletonBlend::Multiply;
    if (name == "screen")
        return SkeletonBlend::Screen;
    // An unknown blend name is no error; the slot is simply drawn normally.
    return SkeletonBlend::Normal;
}

/// One problem ends the parse with one log line.
class SkeletonParser {
public:
    SkeletonParser(std::string path, std::shared_ptr<SkeletonAtlas> atlas, float scale)
        : m_path(std::move(path)), m_atlas(std::move(atlas)), m_scale(scale)
    {
    }

    std::shared_ptr<SkeletonData> run(std::string_view text)
    {
        // Checked up front because readSkin() uses the atlas without testing it.
        if (!m_atlas) {
            logError("{}: the skeleton has no atlas", m_path);
            return nullptr;
        }
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& error) {
            const size_t at = std::min(error.byte, text.size());
            const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
            logError("{}:{}: {}", m_path, line, error.what());
            return nullptr;
        }
        if (!root.is_object())
            return fail("the skeleton is not a JSON object");
        auto data = std::make_shared<SkeletonData>();
        data->atlas = m_atlas;
        // A get() on a value of the wrong type throws. Catching the library's base exception here
        // turns that into the usual log line and a null result.
        try {
            if (!readSkeleton(root, *data))
                return nullptr;
        } catch (const Json::exception& error) {
            return fail(error.what());
        }
        return data;
    }

private:
    // Returning nullptr_t lets a function that yields a shared pointer log and return in one
    // statement; failed() does the same for the readers that return bool.
    std::nullptr_t fail(std::string_view reason)
    {
        logError("{}: {}", m_path, reason);
        return nullptr;
    }
    bool failed(std::string_view reason)
    {
        fail(reason);
        return false;
    }

    // The order of the sections matters: slots look up bones, skins look up slots, and animations
    // look up both. Only the bones are required.
    bool readSkeleton(const Json& root, SkeletonData& data)
    {
        if (const auto header = root.find("skeleton"); header != root.end() && header->is_object())
            data.size = Size(numberOr(*header, "width", 0) * m_scale, numberOr(*header, "height", 0) * m_scale);

        const auto bones = root.find("bones");
        if (bones == root.end() || !bones->is_array() || bones->empty())
            return failed("the skeleton has no bones");
        for (const Json& b : *bones) {
            SkeletonData::Bone bone;
            bone.name = textOr(b, "name");
            if (bone.name.empty())
                return failed("a bone has no name");
            if (const std::string parent = textOr(b, "parent"); !parent.empty()) {
                // The search sees only bones already stored, so a parent's index is always lower
                // than its child's. The single pass that computes world transforms depends on
                // this.
                bone.parent = data.findBone(parent);
                if (bone.parent < 0)
                    return failed(
                        fmt::format("bone \"{}\": parent \"{}\" is not defined before it", bone.name, parent));
            }
            // Lengths and positions take the scale; angles and scale factors do not, since they
            // have no unit of length. Scaling both would enlarge the children of a scaled bone
            // twice.
            bone.length = numberOr(b, "length", 0) * m_scale;
            bone.x = numberOr(b, "x", 0) * m_scale;
            bone.y = numberOr(b, "y", 0) * m_scale;
            bone.rotation = numberOr(b, "rotation", 0);
            bone.scaleX = numberOr(b, "scaleX", 1);
            bone.scaleY = numberOr(b, "scaleY", 1);
            data.bones.push_back(std::move(bone));
        }

        if (const auto slots = root.find("slots"); slots != root.end() && slots->is_array()) {
            for (const Json& s : *slots) {
                SkeletonData::Slot slot;
                slot.name = textOr(s, "name");
                const std::string bone = textOr(s, "bone");
                // A missing bone name reads as empty and is never found, because nameless bones
                // were rejected above. Every stored slot therefore has a valid bone index.
                slot.bone = data.findBone(bone);
                if (slot.name.empty() || slot.bone < 0)
                    return failed(fmt::format("slot \"{}\": no bone \"{}\"", slot.name, bone));
                slot.color = parseColor(textOr(s, "color", "ffffffff"));
                slot.attachment = textOr(s, "attachment");
                slot.blend = parseBlend(textOr(s, "blend", "normal"));
                data.slots.push_back(std::move(slot));
            }
        }

        if (const auto skins = root.find("skins"); skins != root.end()) {
            // Two layouts are accepted: an object that maps skin names to their slots, or a list
            // whose entries carry a "name" and an "attachments" object.
            if (skins->is_object()) {
                // The JSON library keeps object members sorted by key, so skins in this layout are
                // stored by name and not in file order.
                for (const auto& [name, slots] : skins->items()) {
                    if (!readSkin(name, slots, data))
                        return false;
                }
            } else if (skins->is_array()) {
                for (const Json& skin : *skins) {
                    const auto attachments = skin.find("attachments");
                    // An entry without attachments becomes an empty skin rather than an error.
                    if (!readSkin(textOr(skin, "name"), attachments == skin.end() ? Json::object() : *attachments,
                                  data))
                        return false;
                }
            }
        }

        if (const auto animations = root.find("animations"); animations != root.end() && animations->is_object()) {
            for (const auto& [name, body] : animations->items()) {
                if (!readAnimation(name, body, data))
                    return false;
            }
        }
        return true;
    }

    bool readSkin(const std::string& name, const Json& slots, SkeletonData& data)
    {
        SkeletonData::Skin skin;
        skin.name = name;
        // One map for each slot, indexed by slot number, so the slots must be complete before any
        // skin is read.
        skin.attachments.resize(data.slots.size());
        if (!slots.is_object())
            return failed(fmt::format("skin \"{}\" is not an object", name));
        for (const auto& [slotName, attachments] : slots.items()) {
            const int slot = data.findSlot(slotName);
            if (slot < 0)
                return failed(fmt::format("skin \"{}\": no slot \"{}\"", name, slotName));
            if (!attachments.is_object())
                return failed(fmt::format("skin \"{}\": the attachments of \"{}\" are not an object", name, slotName));
            for (const auto& [attachmentName, a] : attachments.items()) {
                const std::string type = textOr(a, "type", "region");
                if (type != "region") {
                    // Other attachment types are skipped and reported once for the whole skeleton,
                    // to keep the log short. A slot that names such an attachment finds nothing
                    // when drawn and stays invisible.
                    if (!m_reportedTypes) {
                        log("{}: attachments of type \"{}\" are not drawn", m_path, type);
                        m_reportedTypes = true;
                    }
                    continue;
                }
                SkeletonData::RegionAttachment attachment;
                attachment.name = attachmentName;
                // The region name is taken from "path", then "name", then the attachment's own
                // key, so several attachments can share one picture.
                const std::string regionName = textOr(a, "path", textOr(a, "name", attachmentName));
                attachment.region = m_atlas->findRegion(regionName);
                // Ends the whole parse, unlike an unsupported type, so a stored attachment always
                // has a region.
                if (!attachment.region)
                    return failed(
                        fmt::format("attachment \"{}\": the atlas has no region \"{}\"", attachmentName, regionName));
                attachment.x = numberOr(a, "x", 0) * m_scale;
                attachment.y = numberOr(a, "y", 0) * m_scale;
                attachment.rotation = numberOr(a, "rotation", 0);
                attachment.scaleX = numberOr(a, "scaleX", 1);
                attachment.scaleY = numberOr(a, "scaleY", 1);
                // Without an explicit size the untrimmed picture size is used. The scale applies
                // either way: an original width of 100 at scale 0.5 gives 50.
                attachment.width = numberOr(a, "width", static_cast<float>(attachment.region->originalWidth)) * m_scale;
                attachment.height =
                    numberOr(a, "height", static_cast<float>(attachment.region->originalHeight)) * m_scale;
                attachment.color = parseColor(textOr(a, "color", "ffffffff"));
                skin.attachments[static_cast<size_t>(slot)].emplace(attachmentName, std::move(attachment));
            }
        }
        data.skins.push_back(std::move(skin));
        return true;
    }

    bool readAnimation(const std::string& name, const Json& body, SkeletonData& data)
    {
        SkeletonData::Animation animation;
        animation.name = name;
        float duration = 0;
        // The duration is the latest key time across all timelines: keys ending at 0.5 and 1.2
        // give 1.2. An animation without keys lasts 0.
        auto noteTime = [&duration](float time) { duration = std::max(duration, time); };

        if (const auto bones = body.find("bones"); bones != body.end() && bones->is_object()) {
            for (const auto& [boneName, timelines] : bones->items()) {
                SkeletonData::BoneTimelines bone;
                bone.bone = data.findBone(boneName);
                if (bone.bone < 0)
                    return failed(fmt::format("animation \"{}\": no bone \"{}\"", name, boneName));
                for (const auto& [kind, keys] : timelines.items()) {
                    if (!keys.is_array())
                        return failed(fmt::format("animation \"{}\": the {} keys of \"{}\" are not a list", name, kind,
                                                  boneName));
                    for (const Json& k : keys) {
                        const float time = numberOr(k, "time", 0);
                        // Noted before the kind is examined, so a timeline of a kind that is not
                        // stored still lengthens the animation.
                        noteTime(time);
                        // Keys are stored in file order without sorting, so the file has to list
                        // them by ascending time for playback to find the right one. Unknown kinds
                        // are passed over.
                        if (kind == "rotate") {
                            // The rotation may be named "angle" or "value"; "angle" wins when both
                            // are present, and a key with neither means no turn.
                            bone.rotate.push_back({time, numberOr(k, "angle", numberOr(k, "value", 0)), parseCurve(k)});
                        } else if (kind == "translate") {
                            bone.translate.push_back(
                                {time, Vec2(numberOr(k, "x", 0) * m_scale, numberOr(k, "y", 0) * m_scale),
                                 parseCurve(k)});
                        } else if (kind == "scale") {
                            // Missing components default to 1, the neutral factor, where
                            // translation defaults to 0. The skeleton scale is left out because
                            // these are ratios.
                            bone.scale.push_back({time, Vec2(numberOr(k, "x", 1), numberOr(k, "y", 1)), parseCurve(k)});
                        }
                    }
                }
                animation.bones.push_back(std::move(bone));
            }
        }
        if (const auto slots = body.find("slots"); slots != body.end() && slots->is_object()) {
            for (const auto& [slotName, timelines] : slots->items()) {
                SkeletonData::SlotTimelines slot;
                slot.slot = data.findSlot(slotName);
                if (slot.slot < 0)
                    return failed(fmt::format("animation \"{}\": no slot \"{}\"", name, slotName));
                for (const auto& [kind, keys] : timelines.items()) {
                    if (!keys.is_array())
                        return failed(fmt::format("animation \"{}\": the {} keys of \"{}\" are not a list", name, kind,
                                                  slotName));
                    for (const Json& k : keys) {
                        // A key without a time stands at 0, which suits a first key that leaves it
                        // out.
                        const float time = numberOr(k, "time", 0);
                        noteTime(time);
                        if (kind == "attachment")
                            slot.attachment.push_back({time, textOr(k, "name")});
                        else if (kind == "color")
                            slot.color.push_back({time, parseColor(textOr(k, "color", "ffffffff")), parseCurve(k)});
                    }
                }
                animation.slots.push_back(std::move(slot));
            }
        }
        animation.duration = duration;
        data.animations.push_back(std::move(animation));
        return true;
    }

    std::string m_path;
    std::shared_ptr<SkeletonAtlas> m_atlas;
    float m_scale = 1;
    bool m_reportedTypes = false;
};

} // namespace

std::shared_ptr<SkeletonAtlas> SkeletonAtlas::load(const std::string& path)
{
    const std::optional<std::string> text = readResource(path);
    if (!text) {
        logError("{}:1: the atlas cannot be read", path);
        return nullptr;
    }
    // The resolved path is passed on because parse() takes the folder of the page images from it.
    return parse(*text, resolvePath(path));
}

std::shared_ptr<SkeletonAtlas> SkeletonAtlas::parse(std::string_view text, const std::string& path)
{
    auto atlas = std::make_shared<SkeletonAtlas>();
    const std::string folder = folderOf(path);
    // True at the start and after a blank line: the next line without a colon then names a page
    // image. Later such lines name regions until another blank line.
    bool expectPage = true;
    // The region that settings currently apply to; null means they belong to the page.
    Region* region = nullptr;
    int lineNumber = 0;
    auto fail = [&](std::string_view reason) -> std::shared_ptr<SkeletonAtlas> {
        logError("{}:{}: {}", path, lineNumber, reason);
        return nullptr;
    };
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = trim(text.substr(0, newline));
        // At the last line there may be no newline left, so the rest of the text is dropped;
        // adding 1 to npos would wrap to 0 and loop forever.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        // The colon alone separates settings from names. After a blank line, "hero.png", "size:
        // 64,32", "head", "xy: 2,4" give a page, its size, a region on it and the region's
        // position.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (expectPage) {
                atlas->m_pages.push_back({folder + std::string(line), {}});
                expectPage = false;
                region = nullptr;
            } else {
                if (atlas->m_pages.empty())
                    return fail("a region before any page");
                atlas->m_regions.push_back({});
                // Taken again after each push_back, since growing the vector may move the regions
                // and leave the old pointer dangling.
                region = &atlas->m_regions.back();
                region->name = std::string(line);
                region->page = static_cast<int>(atlas->m_pages.size()) - 1;
            }
            continue;
        }
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (!region) {
            if (atlas->m_pages.empty())
                return fail("a page setting before any page");
            // Other page settings are read past without complaint.
            if (key == "size") {
                const auto size = integers(value, 2);
                if (!size)
                    return fail("size needs a width and a height");
                atlas->m_pages.back().size = Size(static_cast<float>((*size)[0]), static_cast<float>((*size)[1]));
            }
            continue;
        }
        auto pair = [&](int& a, int& b) {
            const auto values = integers(value, 2);
            if (!values)
                return false;
            a = (*values)[0];
            b = (*values)[1];
            return true;
        };
        auto quad = [&](int& a, int& b, int& c, int& d) {
            const auto values = integers(value, 4);
            if (!values)
                return false;
            a = (*values)[0];
            b = (*values)[1];
            c = (*values)[2];
            d = (*values)[3];
            return true;
        };
        // Stays true for keys not listed below, so unknown settings are ignored; only a listed one
        // with malformed numbers fails.
        bool ok = true;
        if (key == "rotate")
            region->rotated = value == "true" || value == "90";
        else if (key == "xy")
            ok = pair(region->x, region->y);
        else if (key == "size")
            ok = pair(region->width, region->height);
        else if (key == "orig")
            ok = pair(region->originalWidth, region->originalHeight);
        else if (key == "offset")
            ok = pair(region->offsetX, region->offsetY);
        else if (key == "bounds")
            ok = quad(region->x, region->y, region->width, region->height);
        else if (key == "offsets")
            ok = quad(region->offsetX, region->offsetY, region->originalWidth, region->originalHeight);
        if (!ok)
            return fail(fmt::format("region \"{}\": {} is malformed", region->name, key));
    }
    if (atlas->m_pages.empty())
        return fail("the atlas has no page");
    for (size_t i = 0; i < atlas->m_regions.size(); ++i) {
        Region& r = atlas->m_regions[i];
        // No original size was given, so the picture counts as untrimmed. This waits until all
        // lines are read because the settings of a region may come in any order.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        // Stores an index, not a pointer. For a repeated name emplace() keeps the first region,
        // and the later ones cannot be found by name.
        atlas->m_byName.emplace(r.name, i);
    }
    return atlas;
}

const SkeletonAtlas::Region* SkeletonAtlas::findRegion(std::string_view name) const
{
    const auto found = m_byName.find(std::string(name));
    // Points into the atlas's own list, so it is valid only while the atlas lives and its regions
    // stay unchanged.
    return found == m_byName.end() ? nullptr : &m_regions[found->second];
}

float SkeletonCurve::apply(float t) const
{
    switch (kind) {
    case Kind::Linear:
        return t;
    case Kind::Stepped:
        // Zero progress holds the earlier key's value for the whole span; the jump comes when the
        // next key is reached.
        return 0;
    case Kind::Bezier:
        break;
    }
    // Solve x(s) = t for s by bisection, then answer y(s); x is monotonic for control x within 0 to 1.
    auto bezier = [](float p1, float p2, float s) {
        // The curve runs from 0 to 1, so the first term of the cubic vanishes and the last has
        // factor 1. With p1 = 0, p2 = 1 and s = 0.5 this gives 0.375 + 0.125 = 0.5.
        const float inv = 1 - s;
        return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
    };
    float low = 0;
    float high = 1;
    float s = t;
    // Each step halves the interval, so 24 of them narrow it to about 6e-8, roughly the precision
    // of a float near 1.
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        s = (low + high) / 2;
        // With cx1 = 0, cx2 = 1 and t = 0.25, s = 0.5 gives x = 0.5, so the upper bound drops to
        // 0.5; then s = 0.25 gives about 0.156, so the lower bound rises to 0.25.
        if (bezier(cx1, cx2, s) < t)
            low = s;
        else
            high = s;
    }
    // Not clamped: cy1 or cy2 outside 0 to 1 lets the value overshoot its key and swing back.
    return bezier(cy1, cy2, s);
}

const SkeletonData::RegionAttachment* SkeletonData::Skin::find(int slot, std::string_view name) const
{
    // An index outside this skin counts as not found, which lets the caller turn to another skin.
    if (slot < 0 || static_cast<size_t>(slot) >= attachments.size())
        return nullptr;
    const auto& bySlot = attachments[static_cast<size_t>(slot)];
    const auto found = bySlot.find(std::string(name));
    return found == bySlot.end() ? nullptr : &found->second;
}

std::shared_ptr<SkeletonData> SkeletonData::load(const std::string& jsonPath, std::shared_ptr<SkeletonAtlas> atlas,
                                                 float scale)
{
    const std::optional<std::string> text = readResource(jsonPath);
    if (!text) {
        logError("{}:1: the skeleton cannot be read", jsonPath);
        return nullptr;
    }
    return parse(*text, jsonPath, std::move(atlas), scale);
}

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view json, const std::string& path,
                                                  std::shared_ptr<SkeletonAtlas> atlas, float scale)
{
    // A fresh parser for each call, so the notice about undrawn attachment types appears once per
    // skeleton and not once per run of the program.
    return SkeletonParser(path, std::move(atlas), scale).run(json);
}

int SkeletonData::findBone(std::string_view name) const
{
    // A linear search where the first of several equal names wins. The parser also calls it while
    // the list is still growing, and then it sees only the bones read so far.
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name)
            return static_cast<int>(i);
    }
    // The parser treats -1 as an error wherever a slot is named, so the indexes it stores are
    // never negative.
    return -1;
}

const SkeletonData::Skin* SkeletonData::findSkin(std::string_view name) const
{
    // The result points into the vector, so `skins` must not change while a node holds it.
    for (const Skin& skin : skins) {
        if (skin.name == name)
            return &skin;
    }
    return nullptr;
}

const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const
{
    // Tracks keep this pointer for as long as they play, so the list of animations has to stay
    // fixed once the skeleton is in use.
    for (const Animation& animation : animations) {
        if (animation.name == name)
            return &animation;
    }
    return nullptr;
}

} // namespace engine
