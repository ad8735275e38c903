// The game's sounds by name: background music, effects and talk voices, each switched by its setting.
#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace engine {
class Action;
}

class SoundNewManager : public engine::Ref {
public:
    static constexpr float kDefaultVolume = 0.9f;
    /// The effects loaded ahead, one a frame from the manager's creation; a name may recur, and loads again.
    static constexpr std::array<std::string_view, 82> kPreloadEffects = {
        "b_mint",       "b_iron",         "b_wood",          "b_farm",        "ui_button02",  "h_iron",
        "h_wood",       "h_farm",         "h_barrack",       "ui_feedback",   "ui_button02",  "ui_button02",
        "b_hospital",   "ui_button02",    "b_wishing",       "b_walls",       "ui_button02",  "b_tower",
        "ui_button02",  "ui_button02",    "ui_button02",     "b_hall",        "b_depot",      "b_consulate",
        "b_college",    "b_parade",       "b_artillery",     "b_rifleman",    "b_stable",     "b_barrack",
        "b_town",       "ui_button02",    "ui_button02",     "ui_button02",   "ui_button02",  "ui_button02",
        "ui_gate",      "w_grass",        "ui_button02",     "world_monster", "w_attack",     "w_march",
        "ui_button02",  "ui_button02",    "ui_reward",       "ui_levelup",    "ui_button02",  "ui_button02",
        "ui_button02",  "ui_button02",    "ui_button02",     "ui_button02",   "ui_button02",  "ui_button02",
        "ui_reward02",  "ui_button02",    "ui_button02",     "ui_button02",   "ui_button02",  "ui_button02",
        "ui_reward03",  "ui_button02",    "ui_button02",     "h_stable",      "ui_button02",  "h_artillery",
        "ui_buildend",  "ui_back",        "ui_open",         "ui_page",       "ui_chengjian", "ui_delete",
        "ui_opencheer", "ui_openshilian", "ui_slotreward",   "ui_slot",       "ui_slotstop",  "world_barrack",
        "world_stable", "world_rifleman", "world_artillery", "ui_openbox"};

    static SoundNewManager* sharedSound();
    /// Ends the audio engine; the manager and its preloading stay.
    static void end();
    /// Destroys the manager, which empties its preload queue and removes its schedules; the next `sharedSound` makes
    /// a new one. Nothing in the game destroys it: it lives for the run.
    static void destroyInstance();
    ~SoundNewManager() override;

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
    /// The delayed action's last step: plays the effect its details name ("effName", "isLoop") when effects are on.
    void completeCall(engine::Ref* object);
    void loadEffectByName(const std::string& name);
    void loadMusicByName(const std::string& name);
    void unloadEffects(const std::string& name);

    static std::string getEffectFileName(std::string_view name);
    static std::string getMusicFileName(std::string_view name);
    static std::string getTalkVoiceFileName(std::string_view name);

    /// Loads the next queued effect; once the queue is empty, stops being called.
    virtual void update(float dt);
    /// The effects still to load.
    const std::deque<std::string>& getEffectPreloadQueue() const { return m_effectPreloadQueue; }

    virtual const std::string& getBG_NAME() const { return m_bgName; }
    virtual void setBG_NAME(std::string name) { m_bgName = std::move(name); }

private:
    SoundNewManager() = default;
    void initArr();

    std::string m_bgName;
    std::deque<std::string> m_effectPreloadQueue;
};
