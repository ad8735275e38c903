// Background music and sound effects. Without an audio device every call is silent, never an error.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// The one audio engine, on the main thread. Paths go through the file look-up; a file that cannot be found or
/// decoded plays nothing and logs one line.
class AudioEngine {
public:
    /// Effect ids start at 1; 0 is "no sound".
    using SoundId = unsigned;
    static constexpr SoundId kNoSound = 0;
    /// Decoded effects that were played without a preload, such as talk voices, held at most.
    static constexpr size_t kMaxPlayedEffectBytes = size_t(8) << 20;

    /// The engine, opened on first use.
    static AudioEngine& getInstance();
    /// Closes the device and forgets every loaded sound; the next `getInstance` opens it again.
    static void end();
    /// Where the next opened engine plays: the system's sound device (the default), or a silent output that takes
    /// the sound as a device would and plays it nowhere. A run without a window plays silently, so that it reaches no
    /// sound server; loading, channels and music state work the same on either.
    static void setSilentOutput(bool silent);

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Whether a device (or the silent output) was opened; without one the engine only keeps its volumes.
    bool hasDevice() const;

    void preloadBackgroundMusic(const std::string& path);
    /// Replaces the current music.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// 0 to 1; values outside are clamped.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    /// Keeps the decoded effect until `unloadEffect`. An effect that is only played is kept too, among at most
    /// `kMaxPlayedEffectBytes` of such effects; the least recently played one that no channel plays goes first.
    void preloadEffect(const std::string& path);
    /// Stops the effect wherever it plays and frees it.
    void unloadEffect(const std::string& path);
    /// The id of the playing effect, or `kNoSound`.
    SoundId playEffect(const std::string& path, bool loop = false);
    /// Ids of finished or unknown effects are ignored, so an old id never stops a newer sound.
    void stopEffect(SoundId id);
    void pauseEffect(SoundId id);
    void resumeEffect(SoundId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(SoundId id) const;
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    /// The decoded effects held.
    size_t loadedEffectCount() const;

    /// The app's background and foreground hooks: effects pause and resume; the music is the caller's to handle.
    void onEnterBackground();
    void onEnterForeground();

private:
    struct Impl;
    AudioEngine();

    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
