#pragma once
// The server's list of the player's active effects, by effect type, so that the total of an effect can be taken from
// the server's own figure; and the throttled request for it.

#include "Ext/SafeObject.h"

namespace engine {
class Dictionary;
}

class DseEffect;

class EffectStatusControl {
public:
    /// Requests closer together than this, in world-time seconds, are dropped.
    static constexpr int kRequestInterval = 2;

    static EffectStatusControl* getInstance();
    static void receiveMsg(DseEffect& reply) { getInstance()->receive(reply); }

    /// Asks for the list unless it was asked for less than two seconds ago.
    void request();
    /// Replaces the table with the reply's list and posts "msgEffectData".
    void receive(const DseEffect& reply);
    /// The listed value of the type, or -1.
    int getTotalEffectValue(int type) const;
    /// Forgets the last player's effects at logout.
    void purgeData();

    int lastRequestTime = 0;
    /// Effect type to its value as decimal text; null before the first reply.
    SafeObject<engine::Dictionary> effectValues;

private:
    EffectStatusControl() = default;
};
