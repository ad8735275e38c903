// The online reward's state (566), handed to its controller.
#pragma once

class DseOLReward;

class OnlineRewardReceive {
public:
    static void handleResponse(DseOLReward& message, int index);
};
