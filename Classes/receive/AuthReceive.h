// The authentication result (518): a pass asks for the version check, a refusal or ban shows why and only lets the
// player quit.
#pragma once

#include <string>

class DseAuthState;

class AuthReceive {
public:
    /// From this many minutes on a ban shows as open-ended.
    static constexpr int kOpenEndedBanMinutes = 525601;
    /// Refusal kinds of `type`.
    static constexpr int kRefused = 1;
    static constexpr int kBanned = 2;

    static void handleResponse(DseAuthState& message, int index);
    /// The panel text of a refusal or ban; empty for any other kind.
    static std::string refusalText(const DseAuthState& message);
};
