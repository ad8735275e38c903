// The effects loaded ahead at the sound manager's creation: one a frame, then no more updates; each has its file.
#include "controller/main/SoundNewManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Needs a manager made here: one created earlier in the process might have worked off part of its
// queue, and the first size check would fail.
TEST(SoundPreload, LoadsOneEffectAFrameFromCreationAndThenStops)
{
    SoundNewManager* sound = SoundNewManager::sharedSound();
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    ASSERT_EQ(sound->getEffectPreloadQueue().size(), SoundNewManager::kPreloadEffects.size());
    EXPECT_EQ(sound->getEffectPreloadQueue().front(), "b_mint");
    EXPECT_TRUE(scheduler.isUpdateScheduled(sound));
    // Counts from 1, so after frame n exactly n effects must have left the queue.
    for (size_t frame = 1; frame <= SoundNewManager::kPreloadEffects.size(); ++frame) {
        scheduler.update(1.0F / 60);
        ASSERT_EQ(sound->getEffectPreloadQueue().size(), SoundNewManager::kPreloadEffects.size() - frame);
    }
    // The queue is empty now, but the update is still scheduled, because the manager notices the
    // empty queue only in its next step.
    EXPECT_TRUE(scheduler.isUpdateScheduled(sound));
    // The frame after the last load ends the updates.
    scheduler.update(1.0F / 60);
    EXPECT_FALSE(scheduler.isUpdateScheduled(sound));
    // Ending the audio engine keeps the manager.
    SoundNewManager::end();
    EXPECT_EQ(SoundNewManager::sharedSound(), sound);
    SoundNewManager::destroyInstance();

    // Destroyed while it still preloads, a manager leaves no update behind (only the address is compared: it is
    // gone).
    SoundNewManager* again = SoundNewManager::sharedSound();
    // One frame takes one effect off the queue, so the manager is still in the middle of its
    // loading when destroyed.
    scheduler.update(1.0F / 60);
    ASSERT_TRUE(scheduler.isUpdateScheduled(again));
    SoundNewManager::destroyInstance();
    EXPECT_FALSE(scheduler.isUpdateScheduled(again));
}

TEST(SoundPreload, EveryPreloadedEffectIsInTheBuiltContent)
{
    const char* build = std::getenv("RV_BUILD_DIR");
    // Stops the test here, since a path cannot be built from a null pointer.
    ASSERT_NE(build, nullptr);
    const std::filesystem::path content = std::filesystem::path(build) / "content";
    // The set drops repeats. ui_button02 fills 32 places of the queue but is one of the 51 names
    // whose files are looked up.
    const std::set<std::string_view> names(SoundNewManager::kPreloadEffects.begin(),
                                           SoundNewManager::kPreloadEffects.end());
    EXPECT_EQ(names.size(), 51U);
    EXPECT_EQ(
        std::count(SoundNewManager::kPreloadEffects.begin(), SoundNewManager::kPreloadEffects.end(), "ui_button02"),
        32);
    for (const std::string_view name : names)
        EXPECT_TRUE(std::filesystem::exists(content / SoundNewManager::getEffectFileName(name))) << name;
}

TEST(SoundPreload, TheDelayedEffectsLastStepPlaysANameWithoutAnEffectAsMusicWhenEffectsAreOn)
{
    SoundNewManager* sound = SoundNewManager::sharedSound();
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // Held by a reference because the same details are passed in twice.
    engine::RefPtr<engine::Dictionary> details(engine::Dictionary::create());
    details->setObject(engine::String::create("ui_no_such_effect"), "effName");
    details->setObject(engine::String::create("1"), "isLoop");
    // A known starting value: a step that plays nothing must leave this name in place.
    sound->setBG_NAME("bgm_home");

    // An object of the wrong type is ignored.
    sound->completeCall(engine::String::create("not the details"));
    EXPECT_EQ(sound->getBG_NAME(), "bgm_home");
    // With effects off, the music fallback is skipped as well, so the name stays.
    settings.setBoolForKey("isEffectOn", false);
    sound->completeCall(details.get());
    EXPECT_EQ(sound->getBG_NAME(), "bgm_home");
    settings.setBoolForKey("isEffectOn", true);
    sound->completeCall(details.get());
    // No effect goes by this name, so it was played as music and became the background name.
    EXPECT_EQ(sound->getBG_NAME(), "ui_no_such_effect");
    SoundNewManager::destroyInstance();
}

} // namespace
