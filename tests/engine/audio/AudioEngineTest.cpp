#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

/// A mono 16-bit tone, a quarter of a second unless asked otherwise.
std::string writeTone(const std::string& name, int quarters = 1)
{
    constexpr int kRate = 22050;
    const int kSamples = kRate / 4 * quarters;
    // One file for each test process: tests run side by side, and one must not read another's half-written tone.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(kSamples * 2);
    for (int i = 0; i < kSamples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return path.string();
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        tone = writeTone("rv_audio_tone.wav");
    }
    void TearDown() override
    {
        AudioEngine::end();
        AudioEngine::setSilentOutput(false);
        std::filesystem::remove(tone);
    }
    std::string tone;
};

} // namespace

TEST_F(AudioEngineTest, EffectsPlayPauseAndStopByTheirIds)
{
    AudioEngine& audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio.hasDevice());
    const AudioEngine::SoundId first = audio.playEffect(tone, true);
    ASSERT_NE(first, AudioEngine::kNoSound);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.pauseEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    audio.resumeEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    // The next effect may take the same channel; the old id must not stop it.
    const AudioEngine::SoundId second = audio.playEffect(tone, true);
    EXPECT_NE(second, first);
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
    audio.unloadEffect(tone);
    EXPECT_FALSE(audio.isEffectPlaying(second)) << "an unloaded effect stops where it plays";
}

TEST_F(AudioEngineTest, BackgroundMusicPausesAndResumes)
{
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingFilesPlayNothing)
{
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(audio.playEffect("sounds/effects/none.ogg"), AudioEngine::kNoSound);
    audio.playBackgroundMusic("sounds/background/none.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutADeviceEverythingIsSilent)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.playEffect(tone, true), AudioEngine::kNoSound);
    audio.playBackgroundMusic(tone, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseAllEffects();
    audio.onEnterBackground();
    audio.onEnterForeground();
    audio.setEffectsVolume(1.5f);
    audio.setBackgroundMusicVolume(-1);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, TheSilentOutputPlaysWhateverDriverTheEnvironmentNames)
{
    // A driver that cannot open stands for a sound server: the silent output never asks for it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::setSilentOutput(true);
    AudioEngine& audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio.hasDevice());
    const AudioEngine::SoundId effect = audio.playEffect(tone, true);
    EXPECT_TRUE(audio.isEffectPlaying(effect));
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // It holds for the next opening only: the device again, from the environment.
    AudioEngine::end();
    AudioEngine::setSilentOutput(false);
    EXPECT_FALSE(AudioEngine::getInstance().hasDevice());
}

TEST_F(AudioEngineTest, EffectsThatAreOnlyPlayedStayWithinTheirBoundWhilePreloadedAndPlayingOnesStay)
{
    AudioEngine& audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio.hasDevice());
    for (int i = 0; i < 50; ++i)
        audio.playEffect(tone);
    EXPECT_EQ(audio.loadedEffectCount(), 1u) << "the same effect is decoded once";
    // The plays above take every channel for a moment.
    audio.stopAllEffects();
    audio.preloadEffect(tone);

    // Five-second voices: decoded for the device, each takes close to a megabyte.
    constexpr int kVoices = 12;
    constexpr int kQuartersEach = 20;
    // Removed however the test ends, an ASSERT's end among them.
    struct Voices : std::vector<std::string> {
        ~Voices()
        {
            std::error_code ec;
            for (const std::string& voice : *this)
                std::filesystem::remove(voice, ec);
        }
    } voices;
    for (int i = 0; i < kVoices; ++i)
        voices.push_back(writeTone("rv_audio_voice_" + std::to_string(i) + ".wav", kQuartersEach));
    const AudioEngine::SoundId looping = audio.playEffect(voices.front(), true);
    ASSERT_NE(looping, AudioEngine::kNoSound);
    for (size_t i = 1; i < voices.size(); ++i) {
        const AudioEngine::SoundId id = audio.playEffect(voices[i]);
        EXPECT_NE(id, AudioEngine::kNoSound);
        audio.stopEffect(id);
    }
    const size_t held = audio.loadedEffectCount();
    EXPECT_LT(held, size_t(kVoices) + 1) << "voices played long ago are freed";
    EXPECT_TRUE(audio.isEffectPlaying(looping)) << "a playing effect is never freed under it";

    // What was freed decodes again when it is played again; the preloaded tone is among those held.
    const AudioEngine::SoundId again = audio.playEffect(voices[1]);
    EXPECT_TRUE(audio.isEffectPlaying(again));
    audio.stopAllEffects();
    audio.unloadEffect(tone);
    EXPECT_EQ(audio.loadedEffectCount(), held - 1) << "the preloaded tone was still held";
}
