/*
 * Asks the server for the player's effect states, at most once per interval, and keeps the latest
 * reply as a table from effect type to value. A reply replaces the whole table and then posts a
 * notice, after which readers can look values up.
 */
#include "controller/city/EffectStatusControl.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceEffect.pb.h"
#include "DseEffect.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

EffectStatusControl* EffectStatusControl::getInstance()
{
    // Lives for the whole run; logout clears what it holds.
    static EffectStatusControl* instance = new EffectStatusControl();
    return instance;
}

// The time is noted before sending, so an unanswered request also uses up the interval.
void EffectStatusControl::request()
{
    const int now = WorldData::shared()->getWorldTime();
    if (now - lastRequestTime < kRequestInterval) {
        return;
    }
    lastRequestTime = now;
    NetManager::getInstance()->SendMessage(kMessageId<DceEffect>, DceEffect(), true);
}

void EffectStatusControl::receive(const DseEffect& reply)
{
    // Emptying the table first makes effects absent from the new reply disappear.
    if (effectValues) {
        effectValues->removeAllObjects();
    } else {
        effectValues = engine::Dictionary::create();
    }
    // From the last entry to the first, so that a type listed twice keeps its first value.
    for (int i = reply.effect_size() - 1; i >= 0; --i) {
        const auto& state = reply.effect(i);
        effectValues->setObject(engine::String::createWithFormat("%d", state.val()), state.type());
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgEffectData");
}

// Gives -1 before the first reply and for a type not listed.
int EffectStatusControl::getTotalEffectValue(int type) const
{
    if (!effectValues) {
        return -1;
    }
    const auto* value = effectValues->objectAs<engine::String>(type);
    return value ? value->intValue() : -1;
}

void EffectStatusControl::purgeData()
{
    effectValues = nullptr;
    // Back to 0, so the last account's request does not hold up the next one.
    lastRequestTime = 0;
}
