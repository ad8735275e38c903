/*
 * Packs the pushed values into a dictionary for PushUserDataUpdate and merges the pushed effects
 * straight into WorldData. The effects are written first, so they are already current when the
 * dictionary is handled.
 */
#include "receive/PlayerPushReceive.h"

#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "receive/PushPlayerState.h"
#include "receive/RecordForms.h"

#include "DsePlayerPush.pb.h"

#include "engine/base/Dictionary.h"

void PlayerPushReceive::handleResponse(DsePlayerPush& message)
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kLoading) {
        return;
    }
    engine::Dictionary* player = engine::Dictionary::create();
    record_forms::Writer(player)
        .decimal("level", message.level())
        .decimal("exp", message.exp())
        .decimal("maxExp", message.maxexp())
        .decimal("defence", message.defence())
        .decimal("stamina", message.energy().energy())
        .decimal("maxStamina", message.energy().maxenergy());
    // Merged by id: a pushed effect overwrites its old value, and those not in the push keep
    // theirs.
    auto& effects = WorldData::shared()->serverEffects;
    for (const ExEffect& effect : message.effect()) {
        effects[effect.id()] = effect.val();
    }
    PushUserDataUpdate::handleResponse(player);
}
