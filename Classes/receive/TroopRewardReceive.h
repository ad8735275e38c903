// The troop reward reply (569), handed whole to the troop reward controller.
#pragma once

class DseTroopsReward;

class TroopRewardReceive {
public:
    static void handleResponse(DseTroopsReward& message, int index);
};
