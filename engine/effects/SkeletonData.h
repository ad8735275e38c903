// Skeletons from JSON files with texture atlases: bones, slots, region attachments and animation timelines.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A packed texture of regions, described by a text atlas: a page line (the image) with its "size", then regions with
/// "xy", "size", "orig", "offset" and "rotate" (or "bounds" and "offsets"). A rotated region is stored turned a quarter
/// clockwise.
class SkeletonAtlas {
public:
    struct Page {
        std::string imagePath;
        Size size;
    };
    struct Region {
        std::string name;
        int page = 0;
        /// In pixels of the page, from its top left; the packed size (before turning, when rotated).
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool rotated = false;
        /// The untrimmed size and where the packed part sits in it, from the bottom left.
        int originalWidth = 0;
        int originalHeight = 0;
        int offsetX = 0;
        int offsetY = 0;
    };

    /// Null, with one log line naming the file and the line, for a missing or malformed atlas.
    static std::shared_ptr<SkeletonAtlas> load(const std::string& path);
    static std::shared_ptr<SkeletonAtlas> parse(std::string_view text, const std::string& path);

    const std::vector<Page>& getPages() const { return m_pages; }
    const Region* findRegion(std::string_view name) const;

private:
    std::vector<Page> m_pages;
    std::vector<Region> m_regions;
    std::unordered_map<std::string, size_t> m_byName;
};

enum class SkeletonBlend { Normal, Additive, Multiply, Screen };

/// Between two keys: straight, a held value, or a cubic Bézier through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1).
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0;
    float cy1 = 0;
    float cx2 = 1;
    float cy2 = 1;

    /// The eased fraction of `t` (0 to 1).
    float apply(float t) const;
};

struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;
        float length = 0;
        float x = 0;
        float y = 0;
        /// Degrees, counter-clockwise.
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color4F color;
        std::string attachment;
        SkeletonBlend blend = SkeletonBlend::Normal;
    };
    /// A picture of the atlas, placed relative to its slot's bone.
    struct RegionAttachment {
        std::string name;
        const SkeletonAtlas::Region* region = nullptr;
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
        float width = 0;
        float height = 0;
        Color4F color;
    };
    /// Attachments by slot index, then by name.
    struct Skin {
        std::string name;
        std::vector<std::unordered_map<std::string, RegionAttachment>> attachments;
        const RegionAttachment* find(int slot, std::string_view name) const;
    };

    struct FloatKey {
        float time = 0;
        float value = 0;
        SkeletonCurve curve;
    };
    struct PointKey {
        float time = 0;
        Vec2 value;
        SkeletonCurve curve;
    };
    struct ColorKey {
        float time = 0;
        Color4F value;
        SkeletonCurve curve;
    };
    struct AttachmentKey {
        float time = 0;
        /// Empty clears the slot.
        std::string name;
    };
    struct BoneTimelines {
        int bone = 0;
        std::vector<FloatKey> rotate;
        std::vector<PointKey> translate;
        std::vector<PointKey> scale;
    };
    struct SlotTimelines {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimelines> bones;
        std::vector<SlotTimelines> slots;
    };

    /// Null, with one log line naming the file and the place, for a missing or malformed skeleton, or one whose
    /// attachments name regions the atlas lacks.
    static std::shared_ptr<SkeletonData> load(const std::string& jsonPath, std::shared_ptr<SkeletonAtlas> atlas,
                                              float scale = 1);
    static std::shared_ptr<SkeletonData> parse(std::string_view json, const std::string& path,
                                               std::shared_ptr<SkeletonAtlas> atlas, float scale = 1);

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

    std::shared_ptr<SkeletonAtlas> atlas;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    Size size;
};

} // namespace engine
