/*
 * Plays, preloads and stops sounds given by bare name, building an .ogg path from each name and
 * handing it to the audio engine. One shared manager is made on first use, and the scheduler then
 * calls it to preload its queue of effects bit by bit. Two user settings gate playback and volume
 * changes; they are read afresh at each request, so a switch takes effect from the next sound
 * without this class being told. Stopping, preloading and unloading ignore the settings.
 */
#include "controller/main/SoundNewManager.h"

#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <fmt/format.h>

namespace {

// Returns the slot by reference so that callers can fill or clear it. Being a local static, it is
// built on the first call and doesn't depend on the start-up order of other globals.
engine::RefPtr<SoundNewManager>& instance()
{
    static engine::RefPtr<SoundNewManager> manager;
    return manager;
}

constexpr int kUpdatePriority = 0;

bool fileExists(const std::string& path)
{
    return engine::FileUtils::getInstance().isFileExist(path);
}

} // namespace

SoundNewManager* SoundNewManager::sharedSound()
{
    engine::RefPtr<SoundNewManager>& manager = instance();
    if (!manager) {
        auto* created = new SoundNewManager();
        manager = created;
        // The slot holds its own reference by now, so the one from `new` is given back. Released
        // before the assignment, the object would be gone before it was stored.
        created->release();
        // The queue is filled before updates are scheduled, because an update that finds it empty
        // ends the schedule.
        created->initArr();
        engine::Director::getInstance().getScheduler().scheduleUpdate(created, kUpdatePriority, false);
        created->setMusicVolume(kDefaultVolume);
        created->setEffectsVolume(kDefaultVolume);
    }
    return manager.get();
}

void SoundNewManager::initArr()
{
    m_effectPreloadQueue.assign(kPreloadEffects.begin(), kPreloadEffects.end());
}

// Loading one effect per call spreads the file work over many frames. With 82 names queued, call
// 82 loads the last one and call 83 finds the queue empty and unschedules the manager.
void SoundNewManager::update(float)
{
    if (m_effectPreloadQueue.empty()) {
        engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
        return;
    }
    // The name is passed as a reference into the queue, so it may be popped only after the load.
    loadEffectByName(m_effectPreloadQueue.front());
    m_effectPreloadQueue.pop_front();
}

void SoundNewManager::end()
{
    engine::AudioEngine::end();
}

void SoundNewManager::destroyInstance()
{
    // Reads the slot directly, since `sharedSound` would make a manager just to destroy it.
    if (SoundNewManager* manager = instance().get()) {
        // The scheduler holds its target: the manager goes only once its updates are removed.
        manager->m_effectPreloadQueue.clear();
        engine::Director::getInstance().getScheduler().unscheduleAllForTarget(manager);
    }
    // Drops only the slot's reference: a delayed action still holding the manager keeps it alive
    // until that action is gone.
    instance() = nullptr;
}

SoundNewManager::~SoundNewManager()
{
    m_effectPreloadQueue.clear();
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool SoundNewManager::isMusicOn()
{
    // A setting that was never stored counts as on.
    return engine::UserDefault::getInstance().getBoolForKey("isBGMusicOn", true);
}

bool SoundNewManager::isEffectOn()
{
    return engine::UserDefault::getInstance().getBoolForKey("isEffectOn", true);
}

void SoundNewManager::setMusicVolume(float volume)
{
    if (isMusicOn()) {
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(volume);
    }
}

void SoundNewManager::setEffectsVolume(float volume)
{
    if (isEffectOn()) {
        engine::AudioEngine::getInstance().setEffectsVolume(volume);
    }
}

void SoundNewManager::playBGMusic(const std::string& name, bool loop)
{
    m_bgName = name;
    const std::string file = getMusicFileName(name);
    if (isMusicOn() && fileExists(file)) {
        engine::AudioEngine::getInstance().playBackgroundMusic(file, loop);
    }
}

void SoundNewManager::stopAllMusic()
{
    engine::AudioEngine::getInstance().stopBackgroundMusic();
}

// Unlike the overload with `loop`, this one neither checks that the file exists nor falls back to
// music.
void SoundNewManager::playEffects(const std::string& name)
{
    if (isEffectOn()) {
        engine::AudioEngine::getInstance().playEffect(getEffectFileName(name), false);
    }
}

void SoundNewManager::playEffects(const std::string& name, bool loop)
{
    if (!isEffectOn()) {
        return;
    }
    const std::string effect = getEffectFileName(name);
    if (fileExists(effect)) {
        engine::AudioEngine::getInstance().playEffect(effect, loop);
        return;
    }
    // No such effect: the name is played as looping music, under the music setting.
    playBGMusic(name, true);
}

// Voices obey the effects setting, not the music one, and are played as effects, so the returned
// id can be given to `stopEffect`.
int SoundNewManager::playTalkVoice(const std::string& name)
{
    const std::string file = getTalkVoiceFileName(name);
    if (!isEffectOn() || !fileExists(file)) {
        return -1;
    }
    return int(engine::AudioEngine::getInstance().playEffect(file, false));
}

void SoundNewManager::stopAllEffects()
{
    engine::AudioEngine::getInstance().stopAllEffects();
}

void SoundNewManager::stopEffect(int soundId)
{
    engine::AudioEngine::getInstance().stopEffect(engine::AudioEngine::SoundId(soundId));
}

engine::Action* SoundNewManager::getDelayCallEffectAction(const std::string& name, float delay, bool loop)
{
    engine::RefPtr<engine::Dictionary> details(engine::Dictionary::create());
    // Values travel as strings: a loop flag of true is stored as "1" and read back through
    // `boolValue` in `completeCall`.
    details->setObject(engine::String::create(fmt::format("{:d}", int(loop))), "isLoop");
    details->setObject(engine::String::create(fmt::format("{:s}", name)), "effName");
    details->setObject(engine::String::create(fmt::format("{:f}", delay)), "delayTime");
    // The action keeps the manager and the details alive until it has run, and lets them go with it either way.
    engine::RefPtr<SoundNewManager> self(this);
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::CallFunc::create([self, details] { self->completeCall(details.get()); }));
}

void SoundNewManager::completeCall(engine::Ref* object)
{
    const auto* details = dynamic_cast<engine::Dictionary*>(object);
    // The setting is tested when the delay ends, so effects switched off during the wait stay
    // silent. A null object, or one that is not a dictionary, is ignored.
    if (!details || !isEffectOn()) {
        return;
    }
    playEffects(details->valueForKey("effName").getString(), details->valueForKey("isLoop").boolValue());
}

void SoundNewManager::loadEffectByName(const std::string& name)
{
    engine::AudioEngine::getInstance().preloadEffect(getEffectFileName(name));
}

void SoundNewManager::loadMusicByName(const std::string& name)
{
    engine::AudioEngine::getInstance().preloadBackgroundMusic(getMusicFileName(name));
}

void SoundNewManager::unloadEffects(const std::string& name)
{
    // Must name the same path as the preload did, which is why both go through
    // `getEffectFileName`.
    engine::AudioEngine::getInstance().unloadEffect(getEffectFileName(name));
}

std::string SoundNewManager::getEffectFileName(std::string_view name)
{
    // The name "ui_back" gives "sounds/effects/ui_back.ogg".
    return fmt::format("sounds/effects/{}.ogg", name);
}

std::string SoundNewManager::getMusicFileName(std::string_view name)
{
    return fmt::format("sounds/background/{}.ogg", name);
}

std::string SoundNewManager::getTalkVoiceFileName(std::string_view name)
{
    const std::string language = RVUsualMeths::getLanguageStr();
    // The language is both the folder and the file's suffix: for a language "en", the name "hello"
    // gives "sounds/talk/en/hello_en.ogg".
    return fmt::format("sounds/talk/{}/{}_{}.ogg", language, name, language);
}
