// The troop list (517): every troop kind's counts, and the wounded, taken in as at login.
#pragma once

class DseArmyList;

class ArmyListReceive {
public:
    static void handleResponse(DseArmyList& message);
};
