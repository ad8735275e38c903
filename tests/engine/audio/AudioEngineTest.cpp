#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace engine;

namespace {

/// A short mono 16-bit tone.
std::string writeTone(const std::string& name)
{
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate / 4;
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
