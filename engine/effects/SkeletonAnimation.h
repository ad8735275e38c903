// A node that poses and draws a skeleton and plays its animations on tracks.
#pragma once

#include "engine/effects/SkeletonData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Tracks play at once, the higher over the lower. A track that does not loop holds its last pose once done.
class SkeletonAnimation : public Creatable<SkeletonAnimation, Node> {
public:
    /// A JSON skeleton with its atlas, both read once and kept for later creations.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1)
    {
        return create(skeletonFile, atlasFile, scale);
    }
    /// Forgets the skeletons and atlases read so far.
    static void purgeCache();

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    /// False, after one log line, when the skeleton or the atlas cannot be read.
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    bool init(std::shared_ptr<SkeletonData> data);

    /// Replaces what the track plays; false (with a log line) for an unknown animation, and the track is then empty.
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Plays after what the track holds has finished (a looping one: its current round), `delay` seconds later.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    /// The animation the track plays, or empty.
    std::string getCurrentAnimationName(int track) const;
    /// Whether a track that does not loop has reached its end (an empty track counts as complete).
    bool isTrackComplete(int track) const;
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    /// Falls back to the default skin for attachments the skin lacks; false for an unknown skin.
    bool setSkin(const std::string& name);
    /// Bones and slots as the skeleton defines them, before any animation.
    void setToSetupPose();

    /// The bone's origin in the node's space, for placing things on it; the origin for an unknown bone.
    Vec2 getBoneWorldPosition(std::string_view bone) const;
    /// The attachment the slot shows now, or empty.
    std::string getSlotAttachment(std::string_view slot) const;
    const SkeletonData* getSkeletonData() const { return m_data.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    struct BoneState {
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
        float a = 1;
        float b = 0;
        float c = 0;
        float d = 1;
        float worldX = 0;
        float worldY = 0;
    };
    struct SlotState {
        Color4F color;
        std::string attachment;
    };
    struct Entry {
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float delay = 0;
    };
    struct Track {
        Entry current;
        float time = 0;
        std::deque<Entry> queue;
        /// Time since the current entry completed a round, while something waits in the queue.
        float waited = 0;
    };

    const SkeletonData::Animation* findAnimation(const std::string& name) const;
    Track& trackAt(int index);
    void applyAnimation(const SkeletonData::Animation& animation, float time);
    void updateWorldTransforms();
    void pose();

    std::shared_ptr<SkeletonData> m_data;
    std::vector<RefPtr<Texture2D>> m_pages;
    const SkeletonData::Skin* m_skin = nullptr;
    const SkeletonData::Skin* m_defaultSkin = nullptr;
    std::vector<BoneState> m_bones;
    std::vector<SlotState> m_slots;
    std::vector<Track> m_tracks;
    float m_timeScale = 1;
    std::vector<Quad> m_quads;
};

} // namespace engine
