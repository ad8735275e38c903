// The load reply (537) carries nothing that the client uses.
#pragma once

class DseLoad;

class LoadReceive {
public:
    static void handleResponse(DseLoad& message, int index) {}
};
