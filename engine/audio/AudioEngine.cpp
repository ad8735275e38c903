/*
 * Plays music and effects through SDL_mixer and owns what it decodes. Loaded music stays until the
 * engine ends, while effects that were only played share a byte budget and leave by least recent
 * use. A play resolves the path, fetches or decodes the sound, starts it on a free channel and
 * notes the new id and chunk for that channel. Later calls by id search those notes and ask the
 * mixer whether the channel still plays. When no device opened, the loaders return null, so
 * nothing reaches the mixer.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// In sample frames: 1024 at 44100 Hz is about 23 ms of sound per buffer.
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 32;
constexpr int kLoopForever = -1;
/// SDL's audio driver that plays to no device.
constexpr const char* kSilentDriver = "dummy";

bool& silentOutput()
{
    static bool silent = false;
    return silent;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// Maps 0 to 1 onto the mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64.
int mixVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The holder outlives the engine in it: `end` empties it and `getInstance` fills it again.
std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

} // namespace

struct AudioEngine::Impl {
    bool device = false;
    float musicVolume = 1;
    float effectsVolume = 1;

    // Keyed by resolved path, so two spellings that resolve alike share one entry.
    std::unordered_map<std::string, MusicPtr> music;

    struct Effect {
        ChunkPtr chunk;
        /// Held until unloaded; otherwise it may go once it is among the least recently played.
        bool preloaded = false;
        // The value of `plays` at the last load or play. The smallest is the least recently used;
        // no clock is involved.
        uint64_t lastPlayed = 0;
    };
    std::unordered_map<std::string, Effect> effects;
    /// The decoded bytes of effects that were not preloaded.
    size_t playedBytes = 0;
    uint64_t plays = 0;
    /// The sound that each mixer channel plays, by id; 0 when the channel was never used.
    std::array<SoundId, kMixChannels> channelSound{};
    // Only compared, never dereferenced. It may still name a chunk whose sound has finished, until
    // the channel is reused or `erase` clears it.
    std::array<const Mix_Chunk*, kMixChannels> channelChunk{};
    // Kept here: the mixer marks a pause with the time it began, which reads as "not paused" in the first millisecond.
    std::array<bool, kMixChannels> channelPaused{};
    SoundId lastId = kNoSound;

    /// The channel that still plays `id`, or -1.
    int channelOf(SoundId id) const
    {
        if (!device || id == kNoSound)
            return -1;
        // A finished sound leaves its id behind, so the id alone proves nothing; the mixer must
        // also report the channel busy. A paused channel counts as busy, which lets `resumeEffect`
        // find it.
        for (int channel = 0; channel < kMixChannels; ++channel) {
            if (channelSound[channel] == id && Mix_Playing(channel))
                return channel;
        }
        return -1;
    }

    Mix_Music* loadMusic(const std::string& path)
    {
        if (!device)
            return nullptr;
        const std::string full = resolvePath(path);
        if (auto found = music.find(full); found != music.end())
            return found->second.get();
        MusicPtr loaded(Mix_LoadMUS(full.c_str()));
        if (!loaded) {
            logWarning("{}: cannot play music: {}", path, Mix_GetError());
            return nullptr;
        }
        return music.emplace(full, std::move(loaded)).first->second.get();
    }

    /// The decoded effect, loaded on first use; a preload holds it for good, a play among the recently played.
    Mix_Chunk* loadEffect(const std::string& path, bool preload)
    {
        if (!device)
            return nullptr;
        const std::string full = resolvePath(path);
        auto found = effects.find(full);
        if (found == effects.end()) {
            ChunkPtr loaded(Mix_LoadWAV(full.c_str()));
            if (!loaded) {
                logWarning("{}: cannot play effect: {}", path, Mix_GetError());
                return nullptr;
            }
            found = effects.emplace(full, Effect{std::move(loaded)}).first;
            // Every new effect is counted as played first; a preload takes its bytes out again
            // just below.
            playedBytes += found->second.chunk->alen;
        }
        Effect& effect = found->second;
        // Moves the effect out of the budget once; a second preload must not subtract again. A
        // later play leaves the flag set.
        if (preload && !effect.preloaded) {
            effect.preloaded = true;
            playedBytes -= effect.chunk->alen;
        }
        effect.lastPlayed = ++plays;
        Mix_Chunk* chunk = effect.chunk.get();
        // The chunk is on no channel yet, so it is passed as the one to keep; otherwise it could
        // be freed before the caller plays it.
        trimPlayed(chunk);
        return chunk;
    }

    bool isOnAChannel(const Mix_Chunk* chunk) const
    {
        for (int channel = 0; channel < kMixChannels; ++channel) {
            if (channelChunk[channel] == chunk && Mix_Playing(channel))
                return true;
        }
        return false;
    }

    /// Frees the least recently played effects that were not preloaded and play nowhere, until those left fit.
    void trimPlayed(const Mix_Chunk* keep)
    {
        // Each pass frees one effect. With two idle 5 MiB effects the total of 10 MiB exceeds 8,
        // so the older goes and 5 remain. If all candidates are playing, preloaded or kept, the
        // total stays over the limit until a later load trims again.
        while (playedBytes > kMaxPlayedEffectBytes) {
            auto oldest = effects.end();
            for (auto it = effects.begin(); it != effects.end(); ++it) {
                const Effect& effect = it->second;
                if (effect.preloaded || effect.chunk.get() == keep || isOnAChannel(effect.chunk.get()))
                    continue;
                if (oldest == effects.end() || effect.lastPlayed < oldest->second.lastPlayed)
                    oldest = it;
            }
            if (oldest == effects.end())
                return;
            erase(oldest);
        }
    }

    /// Stops the effect wherever it plays and frees it.
    void erase(std::unordered_map<std::string, Effect>::iterator found)
    {
        // Channels must stop before the chunk is freed, as the mixer reads its samples while
        // playing. Clearing the notes also keeps a later chunk at the same address from being
        // taken for this one.
        const Mix_Chunk* chunk = found->second.chunk.get();
        for (int channel = 0; channel < kMixChannels; ++channel) {
            if (channelChunk[channel] == chunk) {
                Mix_HaltChannel(channel);
                channelChunk[channel] = nullptr;
                channelSound[channel] = kNoSound;
            }
        }
        // A preloaded effect's bytes already left the total. This must come before the map entry
        // goes, since that frees `chunk`.
        if (!found->second.preloaded)
            playedBytes -= chunk->alen;
        effects.erase(found);
    }
};

AudioEngine& AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& engine = instance();
    // The constructor is private, so `std::make_unique` could not call it.
    if (!engine)
        engine.reset(new AudioEngine());
    return *engine;
}

void AudioEngine::end()
{
    // The volumes go too: the next engine starts at 1 again. References from `getInstance` are
    // invalid afterwards.
    instance().reset();
}

void AudioEngine::setSilentOutput(bool silent)
{
    // Read only while an engine is constructed, so one that is already open keeps its output.
    silentOutput() = silent;
}

AudioEngine::AudioEngine() : m_impl(std::make_unique<Impl>())
{
    // The silent output outranks a driver named in the environment; otherwise SDL picks as it would.
    if (silentOutput())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("No audio device ({}); sound stays silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        log("No audio device ({}); sound stays silent", Mix_GetError());
        // Undone here because the destructor does nothing when `device` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Must match the size of the per-channel arrays, which are indexed by the mixer's channel
    // numbers.
    Mix_AllocateChannels(kMixChannels);
    m_impl->device = true;
}

AudioEngine::~AudioEngine()
{
    if (!m_impl->device)
        return;
    // Sounds stop first, then chunks and music are freed while the mixer is still open. Left to
    // `m_impl`, the maps would be freed only after `Mix_CloseAudio`.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_impl->effects.clear();
    m_impl->music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::hasDevice() const
{
    return m_impl->device;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    m_impl->loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    Mix_Music* music = m_impl->loadMusic(path);
    if (!music)
        return;
    // The stored volume is applied at each start.
    Mix_VolumeMusic(mixVolume(m_impl->musicVolume));
    if (Mix_PlayMusic(music, loop ? kLoopForever : 0) != 0)
        logWarning("{}: cannot play music: {}", path, Mix_GetError());
}

void AudioEngine::stopBackgroundMusic()
{
    if (m_impl->device)
        Mix_HaltMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (m_impl->device)
        Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (m_impl->device)
        Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    if (m_impl->device && Mix_PlayingMusic())
        Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // The mixer reports paused music as playing, hence the second test.
    return m_impl->device && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float AudioEngine::getBackgroundMusicVolume() const
{
    return m_impl->musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Stored even without a device, so the getter returns what was set: 1.5 reads back as 1.
    m_impl->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_impl->device)
        Mix_VolumeMusic(mixVolume(m_impl->musicVolume));
}

void AudioEngine::preloadEffect(const std::string& path)
{
    m_impl->loadEffect(path, true);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    if (!m_impl->device)
        return;
    auto found = m_impl->effects.find(resolvePath(path));
    if (found != m_impl->effects.end())
        m_impl->erase(found);
}

AudioEngine::SoundId AudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* chunk = m_impl->loadEffect(path, false);
    if (!chunk)
        return kNoSound;
    // The first -1 asks for any free channel. The last argument counts repeats after the first
    // run: 0 plays once, -1 repeats without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? kLoopForever : 0);
    if (channel < 0 || channel >= kMixChannels) {
        // Every channel busy: the effect is dropped, as a phone's mixer would.
        return kNoSound;
    }
    // Set after the start, because the channel is not known before.
    Mix_Volume(channel, mixVolume(m_impl->effectsVolume));
    const SoundId id = ++m_impl->lastId;
    m_impl->channelSound[channel] = id;
    m_impl->channelChunk[channel] = chunk;
    // The channel may carry a pause mark from an earlier sound or from `pauseAllEffects`.
    m_impl->channelPaused[channel] = false;
    return id;
}

void AudioEngine::stopEffect(SoundId id)
{
    // The id stays noted, but `channelOf` no longer finds it once the channel has halted.
    if (const int channel = m_impl->channelOf(id); channel >= 0)
        Mix_HaltChannel(channel);
}

void AudioEngine::pauseEffect(SoundId id)
{
    if (const int channel = m_impl->channelOf(id); channel >= 0) {
        Mix_Pause(channel);
        m_impl->channelPaused[channel] = true;
    }
}

void AudioEngine::resumeEffect(SoundId id)
{
    if (const int channel = m_impl->channelOf(id); channel >= 0) {
        Mix_Resume(channel);
        m_impl->channelPaused[channel] = false;
    }
}

void AudioEngine::stopAllEffects()
{
    if (m_impl->device)
        Mix_HaltChannel(-1);
}

void AudioEngine::pauseAllEffects()
{
    if (m_impl->device) {
        Mix_Pause(-1);
        // Idle channels are marked too. That does no harm: `isEffectPlaying` looks only at busy
        // ones, and `playEffect` clears the mark.
        m_impl->channelPaused.fill(true);
    }
}

// Resumes every channel, including those paused singly through `pauseEffect`.
void AudioEngine::resumeAllEffects()
{
    if (m_impl->device) {
        Mix_Resume(-1);
        m_impl->channelPaused.fill(false);
    }
}

bool AudioEngine::isEffectPlaying(SoundId id) const
{
    const int channel = m_impl->channelOf(id);
    return channel >= 0 && !m_impl->channelPaused[channel];
}

float AudioEngine::getEffectsVolume() const
{
    return m_impl->effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_impl->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 means all of them, so sounds already playing change at once.
    if (m_impl->device)
        Mix_Volume(-1, mixVolume(m_impl->effectsVolume));
}

size_t AudioEngine::loadedEffectCount() const
{
    return m_impl->effects.size();
}

void AudioEngine::onEnterBackground()
{
    pauseAllEffects();
}

void AudioEngine::onEnterForeground()
{
    resumeAllEffects();
}

} // namespace engine
