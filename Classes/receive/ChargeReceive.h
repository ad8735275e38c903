// The recharge reward boxes (523), handed to their controller.
#pragma once

class DseCharge;

class ChargeReceive {
public:
    static void handleResponseChallenge(DseCharge& message);
};
