/*
 * Small steps that the march push handlers combine: they find or create the march record, read a
 * leg's length and battle look from the push, and pass tips, sounds, rewards and notices on to the
 * controllers. Nothing is kept here; the shared state is the march table and the stamina values of
 * WorldNewManager. Keys are tested before optional values are taken, so a push that lacks them
 * leaves the stored ones alone.
 */
#include "receive/PushMarchParts.h"

#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WarMovieControl.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "receive/WorldReplyParts.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>
#include <limits>

namespace march_push {

namespace {

constexpr const char* kMarchIcon = "march_icon.png";
constexpr float kTipSeconds = 3.0F;
constexpr std::array<const char*, 3> kRewardLists = {"reward", "rateReward", "killReward"};

} // namespace

MarchInfo& marchOf(const engine::Dictionary* dict)
{
    // Indexing adds a record for an id the table lacks, so callers check for "uuid" first;
    // otherwise a record under a meaningless id could appear.
    return WorldNewManager::getInstance()->marches[dict_read::text(dict, "uuid")];
}

int32_t integerOr(const engine::Dictionary* dict, std::string_view key, int32_t absent)
{
    return dict_read::has(dict, key) ? dict_read::integer(dict, key) : absent;
}

double legSeconds(const engine::Dictionary* dict)
{
    if (dict_read::has(dict, "mt")) {
        return dict_read::integer(dict, "mt");
    }
    // Widened before subtracting, so that distant 32-bit times cannot overflow; et 1060 and st
    // 1000 give 60.
    return static_cast<double>(int64_t{dict_read::integer(dict, "et")} - dict_read::integer(dict, "st"));
}

void takeActionEffect(MarchInfo& march, const engine::Dictionary* dict)
{
    engine::Array* army = dict ? dict->objectAs<engine::Array>("army") : nullptr;
    if (army && army->count() > 0) {
        const char* effect = WarMovieControl::getInstance()->getActionEffect(army);
        // A string cannot be assigned from a null pointer, so a missing effect becomes an empty
        // one. An absent or empty army does not get here and keeps the earlier effect.
        march.actionEffect = effect ? effect : "";
    }
}

void showTip(const char* titleKey, const char* bodyKey, const std::string& name, float delay)
{
    RegionalController* texts = RegionalController::shared();
    RVUsualMeths::flyTip(kMarchIcon, texts->getLangForKey(titleKey), texts->getLangForKey1(bodyKey, name), kTipSeconds,
                         delay, true, std::numeric_limits<int>::max());
}

void playMarchSound()
{
    SoundNewManager::sharedSound()->playEffects("w_march");
}

void payRewards(const engine::Dictionary* dict)
{
    for (const char* key : kRewardLists) {
        if (dict_read::has(dict, key)) {
            // The lists are handed over one by one in the order of the table above, so a push may
            // pay several.
            RewardNewManager::getInstance()->retRewardHandle(dict->objectAs<engine::Array>(key), true);
        }
    }
}

void takeStamina(const engine::Dictionary* dict)
{
    WorldNewManager* store = WorldNewManager::getInstance();
    if (dict_read::has(dict, "stamina")) {
        store->stamina = dict_read::integer(dict, "stamina");
    }
    // Tested apart from the stamina itself: a push with just one of the two leaves the other as it
    // was.
    if (dict_read::has(dict, "lastStaminaTime")) {
        store->staminaTime = dict_read::integer(dict, "lastStaminaTime");
    }
}

std::string ownAllianceId()
{
    return WorldData::shared()->playerInfo.getAllianceId();
}

void postMarchUpdate(const std::string& marchId)
{
    world_reply::post("msg_march_update", engine::String::create(marchId));
}

} // namespace march_push
