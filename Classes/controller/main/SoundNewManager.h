// The game's sounds by name: background music, effects and talk voices, each switched by its setting.
#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Action;
}

class SoundNewManager : public engine::Ref {
public:
    static constexpr float kDefaultVolume = 0.9f;

    static SoundNewManager* sharedSound();
    /// Ends the audio engine and forgets the manager.
    static void end();

    static bool isMusicOn();
    static bool isEffectOn();

    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    /// Remembers the music even when music is off, and plays it when on and its file exists.
    void playBGMusic(const std::string& name, bool loop);
    void stopAllMusic();
    void playEffects(const std::string& name);
    /// Plays the effect, or the name as music when no effect file exists.
    void playEffects(const std::string& name, bool loop);
    /// The sound id, or -1 when nothing plays.
    int playTalkVoice(const std::string& name);
    void stopAllEffects();
    void stopEffect(int soundId);
    /// An action that plays the effect after the delay.
    engine::Action* getDelayCallEffectAction(const std::string& name, float delay, bool loop);
    void loadEffectByName(const std::string& name);
    void loadMusicByName(const std::string& name);
    void unloadEffects(const std::string& name);

    static std::string getEffectFileName(std::string_view name);
    static std::string getMusicFileName(std::string_view name);
    static std::string getTalkVoiceFileName(std::string_view name);

    const std::string& getBG_NAME() const { return m_bgName; }
    void setBG_NAME(std::string name) { m_bgName = std::move(name); }

private:
    SoundNewManager() = default;

    std::string m_bgName;
};
