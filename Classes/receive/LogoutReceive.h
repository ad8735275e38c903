// The session reset: back to the loading scene with a clean game state that keeps only what a new login needs.
// The logout reply (538) runs it, and so do the client's own ways out of a session.
#pragma once

class DseLogout;

class LogoutReceive {
public:
    static void handleResponse(DseLogout& message, int index);
};
