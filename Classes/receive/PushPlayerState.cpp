/*
 * Writes pushed changes of the player's state into the shared WorldData and WorldNewManager, and
 * hands troop and wounded counts to ForcesController. Each handler stands alone and takes the
 * parts its dictionary has; generals named in a push are refreshed through one common helper.
 * Where the main screen is told as well, the values it concerns are stored first, and a screen
 * that does not exist is passed over.
 */
#include "receive/PushPlayerState.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

using dict_read::has;
using dict_read::integer;

constexpr const char* kLevelUpNotice = "PlayerLevelup";

const engine::Array* arrayOf(const engine::Dictionary* data, std::string_view key)
{
    // A missing dictionary and a missing list both come back as null, so callers need a single
    // test.
    return data ? data->objectAs<engine::Array>(key) : nullptr;
}

/// Refreshes the generals that the entries name; an id that is empty or unknown is skipped.
void refreshGenerals(const engine::Array* entries, bool flag)
{
    if (!entries) {
        return;
    }
    auto& generals = WorldData::shared()->generals;
    for (engine::Ref* object : *entries) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(object);
        const std::string id = dict_read::text(entry, "generalId");
        if (id.empty()) {
            continue;
        }
        // Uses find because indexing would add a blank general for an id the player does not have.
        if (const auto found = generals.find(id); found != generals.end()) {
            found->second.refreshNormalData(entry, flag);
        }
    }
}

} // namespace

void PushResourcesData::handleResponse(engine::Dictionary* data)
{
    if (!data) {
        return;
    }
    WorldData::shared()->resources.setShortageData(data);
    // The trained generals are optional; the resources above are taken in any case.
    if (const auto* train = data->objectAs<engine::Dictionary>("train")) {
        refreshGenerals(arrayOf(train, "gens"), true);
    }
}

void PushHospitalReceive::handleResponse(engine::Dictionary* data)
{
    const engine::Array* wounded = arrayOf(data, "hospital");
    if (!wounded) {
        return;
    }
    for (engine::Ref* object : *wounded) {
        // An entry that is not a dictionary fails the cast and is skipped, and the rest of the
        // list still counts.
        if (auto* entry = dynamic_cast<engine::Dictionary*>(object)) {
            ForcesController::getInstance()->updateTreatDeadCount(entry);
        }
    }
}

void PushTroopInfo::handleResponse(engine::Dictionary* data)
{
    if (!data) {
        return;
    }
    if (const engine::Array* soldiers = arrayOf(data, "soldiers")) {
        for (engine::Ref* object : *soldiers) {
            ForcesController::getInstance()->updateArmyFreeCount(RVUsualMeths::dynamciCaseDict(object));
        }
    }
    if (const engine::Array* forts = arrayOf(data, "fort")) {
        for (engine::Ref* object : *forts) {
            ForcesController::getInstance()->rupdateFortFreeNum(RVUsualMeths::dynamciCaseDict(object));
        }
        // Runs once, after every entry of the list has been handed over, and not at all when the
        // push has no "fort" list.
        ForcesController::getInstance()->resetFortPow();
    }
}

void PushBeenAttacked::handleResponse(engine::Dictionary* data)
{
    // The two values belong together: a push with only one of them changes nothing, so the defence
    // value and the fire's end stay from the same attack.
    if (!has(data, "cityDefValue") || !has(data, "ft")) {
        return;
    }
    WorldData* world = WorldData::shared();
    world->worldConfig.cityDefenceValue = integer(data, "cityDefValue");
    world->worldConfig.fireEndTime = dict_read::number(data, "ft");
    // The defence windows count the fire's loss against the march clock, so the start is taken from it too.
    world->worldConfig.defenceValueTime = WorldNewManager::getTime();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->dealCityFireShow(nullptr);
    }
}

void PushUserDataUpdate::handleResponse(engine::Dictionary* data)
{
    if (!data) {
        return;
    }
    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    const int32_t level = integer(data, "level");
    // Attack and defence of the first general are taken only together with a new level; a push
    // with the level unchanged leaves them alone.
    if (level != player.level) {
        player.level = level;
        if (!world->generals.empty()) {
            NormalDataInfo& first = world->generals.begin()->second;
            first.level = level;
            first.att = integer(data, "att");
            first.defence = integer(data, "defence");
        }
        // The notice follows any change to a level above 1: from 7 to 8 it is posted, while a
        // change to 1 is stored silently. The level is already set by then, but the experience
        // below is not.
        if (level > 1) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                kLevelUpNotice, engine::Dictionary::create());
        }
    }
    player.exp = integer(data, "exp");
    player.maxExp = integer(data, "maxExp");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        // Called after level and experience are stored, but before the stamina, the generals and
        // the resources of this push.
        hud->setUserData();
    }
    if (has(data, "stamina")) {
        WorldNewManager::getInstance()->stamina = integer(data, "stamina");
    }
    if (has(data, "maxStamina")) {
        world->worldConfig.staminaMax = integer(data, "maxStamina");
    }
    // The first general mirrors the player's experience on each push, whether or not the level
    // changed.
    if (!world->generals.empty()) {
        NormalDataInfo& first = world->generals.begin()->second;
        first.exp = player.exp;
        first.maxExp = player.maxExp;
    }
    // Comes after the first general's own update, so an entry that names this general is applied
    // on top of the player's values.
    refreshGenerals(arrayOf(data, "userGenerals"), false);
    const auto* resources = data->objectAs<engine::Dictionary>("cityResource");
    // The call is made even without "cityResource"; an empty dictionary then takes its place, so
    // no null is passed on.
    world->resources.setShortageData(resources ? resources : engine::Dictionary::create());
}
