// The user data sync (551): the answer to a resync request (type 1) or a push (type 2) of the player's resources,
// troops, traps and city state.
#pragma once

class DseSynUserData;

class SysUserDataReceive {
public:
    static constexpr int kRequested = 1;
    static constexpr int kPushed = 2;

    static void handleResponse(DseSynUserData& message, int index);
    /// The requested sync: resources and gold, then the result to the request's callback.
    static void handleNomalResponse(DseSynUserData& message, int index);
    /// The pushed sync, handed to the push handlers of the player's state.
    static void handlePushResponse(DseSynUserData& message, int index);
};
