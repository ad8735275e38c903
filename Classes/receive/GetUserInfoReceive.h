// Replies about players: another player's profile (534) and the breakdown of the player's own power (545).
#pragma once

class DseGetUserInfo;
class DsePower;

class GetUserInfoReceive {
public:
    /// Hands the profile dictionary to the request's callback and to the profile windows.
    static void handleResponse(DseGetUserInfo& message, int index);
    /// Stores the seven power values in the player's own record.
    static void handleUserPowerResponse(DsePower& message);
};
