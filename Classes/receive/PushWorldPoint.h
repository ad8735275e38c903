// The world point push handlers: a city moved, a point changed, a gathering speed changed, and the older handlers of
// the same form that no message reaches. Each takes one dictionary (the point's data under "params", except the
// gathering speed) and keeps no state; a missing dictionary does nothing.
#pragma once

namespace engine {
class Dictionary;
} // namespace engine

#define RV_WORLD_PUSH_HANDLER(Name)                                                                                    \
    class Name {                                                                                                       \
    public:                                                                                                            \
        static void handleResponse(engine::Dictionary* dict);                                                          \
    }

/// A city left its old place ("t" 0) or arrived at its new one ("t" 1) (world push 41).
RV_WORLD_PUSH_HANDLER(PushGlobalTeleport);
/// A world point changed, such as a city's protection (world push 42).
RV_WORLD_PUSH_HANDLER(PushGlobalProtectUpdate);
/// The gathering speed of a march changed (world push 55).
RV_WORLD_PUSH_HANDLER(PushResourceSpeedCh);

// Reached by no message.
RV_WORLD_PUSH_HANDLER(PushGlobalResourceProtectUpdate);
RV_WORLD_PUSH_HANDLER(PushGlobalTower);
RV_WORLD_PUSH_HANDLER(PushGlobalAllianceAreaCancel);
RV_WORLD_PUSH_HANDLER(PushGlobalRefresh);
RV_WORLD_PUSH_HANDLER(PushGlobalRelicFinish);
RV_WORLD_PUSH_HANDLER(PushGlobalCrash);
RV_WORLD_PUSH_HANDLER(PushGlobalRelicUpdate);
RV_WORLD_PUSH_HANDLER(PushGlobalSuperMine);
RV_WORLD_PUSH_HANDLER(PushGlobalSuperMineCancel);
RV_WORLD_PUSH_HANDLER(PushGlobalTowerBuildCancel);
RV_WORLD_PUSH_HANDLER(PushGlobalAllianceArea);
RV_WORLD_PUSH_HANDLER(PushGlobalTowerBuild);
/// World activity times (kind 0, the king war).
RV_WORLD_PUSH_HANDLER(PushGlobalActivity);
/// Marches built from one march dictionary.
RV_WORLD_PUSH_HANDLER(PushAddGlobalMarch);
/// A trebuchet attack on a tile.
RV_WORLD_PUSH_HANDLER(PushGlobalTrebuchetAtt);

// Officers and the server's stop.
/// A player was appointed to a kingdom office.
RV_WORLD_PUSH_HANDLER(PushAddOfficer);
/// A player's office was taken away.
RV_WORLD_PUSH_HANDLER(PushClearOfficer);
/// The server announces that it stops.
RV_WORLD_PUSH_HANDLER(PushServerStop);

#undef RV_WORLD_PUSH_HANDLER
