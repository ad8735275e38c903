// Named sequences of sprite frames played on one sprite, one at a time, each naming the sequence that follows it.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Array;
class Dictionary;
class Sprite;
} // namespace engine

/// How a sequence plays.
struct PlayParams {
    /// Seconds a frame.
    float frameTime = 0.1F;
    unsigned repeatCount = 1;
};

/// One named sequence: its frame names, whether the sprite is mirrored while it plays, its own play parameters (or
/// none: the clip's defaults) and the sequence that follows it.
class PlayItemInfo : public engine::Ref {
public:
    PlayItemInfo(std::string name, engine::Array* frames, bool mirrored, std::unique_ptr<PlayParams> params,
                 std::string nextName);

    const std::string& getName() const { return m_name; }
    engine::Array* getFrames() const { return m_frames; }
    bool isMirrored() const { return m_mirrored; }
    const PlayParams* getPlayParams() const { return m_params.get(); }
    const std::string& getNextName() const { return m_nextName; }

private:
    SafeObject<engine::Array> m_frames;
    bool m_mirrored = false;
    std::unique_ptr<PlayParams> m_params;
    std::string m_name;
    std::string m_nextName;
};

/// The description of a clip: its first frame, its default play parameters and its sequences by name.
class MovieclipInfo : public engine::Ref {
public:
    MovieclipInfo();

    /// Autoreleased; the clip made on it keeps it.
    static MovieclipInfo* createFrameInfo(const std::string& firstFrame, float frameTime, unsigned repeatCount);
    static std::unique_ptr<PlayParams> createPlayParams(float frameTime, unsigned repeatCount);

    /// Stores the sequence under its name, replacing one of that name.
    void addFrameInfo(PlayItemInfo* item);
    /// A sequence that plays with the clip's defaults.
    void addFrameInfo(const std::string& name, engine::Array* frames, bool mirrored);
    void addFrameInfo(const std::string& name, engine::Array* frames, bool mirrored, float frameTime,
                      unsigned repeatCount, const std::string& nextName);

    /// The sequence of that name, or null.
    PlayItemInfo* getPlayItemInfo(const std::string& name) const;
    PlayItemInfo* getFrameInfo(const std::string& name) const { return getPlayItemInfo(name); }

    const PlayParams* getDefaultPlayParams() const { return m_defaultParams.get(); }
    /// Writes into the default parameters; made when there are none yet.
    void setDefaultPlayParams(float frameTime, unsigned repeatCount);
    engine::Dictionary* getPlayFragmeDic() const { return m_sequences; }
    const std::string& getFirstFrameName() const { return m_firstFrame; }

private:
    std::string m_firstFrame;
    std::unique_ptr<PlayParams> m_defaultParams;
    SafeObject<engine::Dictionary> m_sequences;
};

/// Plays one sequence at a time on its sprite (which the caller places on screen) and, when a sequence ends, calls
/// `playComplete`, which by default plays the sequence that follows. A name the clip does not hold plays nothing.
class Movieclip : public engine::Ref {
public:
    /// The sprite shows the information's first frame; there is none when that frame is not loaded.
    explicit Movieclip(MovieclipInfo* info);
    ~Movieclip() override;

    /// Plays with the sequence's own parameters, or the clip's defaults.
    void play(const std::string& name);
    void play(const std::string& name, float frameTime, unsigned repeatCount);
    void setPoint(const engine::Vec2& point);
    /// Stops every action of the sprite.
    void stop();
    engine::Sprite* getSprtie() const { return m_sprite; }
    MovieclipInfo* getInfo() const { return m_info; }
    const std::string& getPlayingName() const { return m_playingName; }

    /// Called with the finished sequence's name as a string object.
    virtual void playComplete(engine::Ref* name);

private:
    SafeObject<engine::Sprite> m_sprite;
    SafeObject<MovieclipInfo> m_info;
    std::string m_firstFrame;
    std::string m_playingName;
};
