// The push handlers of the player's own state: resources and trained generals, the wounded, free soldiers and
// defence units, the city's defence after an attack, and level, experience and stamina. Each takes a record
// dictionary (none is ignored).
#pragma once

namespace engine {
class Dictionary;
}

class PushResourcesData {
public:
    static void handleResponse(engine::Dictionary* data);
};

class PushHospitalReceive {
public:
    static void handleResponse(engine::Dictionary* data);
};

class PushTroopInfo {
public:
    static void handleResponse(engine::Dictionary* data);
};

class PushBeenAttacked {
public:
    static void handleResponse(engine::Dictionary* data);
};

class PushUserDataUpdate {
public:
    static void handleResponse(engine::Dictionary* data);
};
