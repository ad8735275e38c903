// The login snapshot (536), the building list (570) and the heartbeat reply (535).
#pragma once

class DseBuilding;
class DseHeartbeat;
class DseInit;

class InitReceive {
public:
    /// `DseInit.userid` of a snapshot that is to be ignored.
    static constexpr const char* kIgnoredUserId = "-2";
    /// The intake step that reads the buildings.
    static constexpr int kBuildingsStep = 22;

    static void handleResponse(DseInit& message, int index);
    static void handleResponseBuilding(DseBuilding& message, int index);
    static void handleResponseHeartBeat(DseHeartbeat& message, int index);
};
