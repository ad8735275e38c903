// The world push (560): march, alliance, watchtower, city, world point, gathering and stamina changes, each handed
// to the push handler of its kind. A push of a kingdom other than the one shown is dropped.
#pragma once

class DseWorldPush;

class WorldPushReceive {
public:
    static void handleResponse(DseWorldPush& message, int index);

    static void pushWorldMarch(DseWorldPush& message);
    static void pushMarchSpd(DseWorldPush& message);
    static void pushMarchRetreat(DseWorldPush& message);
    static void pushMarchWin(DseWorldPush& message);
    static void pushMarchFail(DseWorldPush& message);
    /// Reached by no push type.
    static void pushMarchDel(DseWorldPush& message);
    static void pushAllianceSpd(DseWorldPush& message);
    static void pushAllianceWarNum(DseWorldPush& message);
    static void pushWorldEnemyReport(DseWorldPush& message);
    static void pushWorldMove(DseWorldPush& message);
    static void pushWorldGet(DseWorldPush& message);
    static void pushWorldCrash(DseWorldPush& message);
    static void pushWorldResSpd(DseWorldPush& message);
    static void pushUserEnergy(DseWorldPush& message);
};
