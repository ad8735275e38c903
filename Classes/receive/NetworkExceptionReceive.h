// The server's exception push (531): the session was taken over or ended; the connection closes for good.
#pragma once

class DseExceptionPush;

class NetworkExceptionReceive {
public:
    /// Kinds of `type`.
    static constexpr int kBackToLogin = 1;
    static constexpr int kQuitGame = 2;

    static void handleResponse(DseExceptionPush& message, int index);
};
