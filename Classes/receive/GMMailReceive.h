// The replies to the support requests (533): the player's support dialogs, a question sent, a dialog read.
#pragma once

class DseGMMail;

class GMMailReceive {
public:
    GMMailReceive() = delete;

    static void handleGMMailResponse(DseGMMail& reply, int unused);
};
