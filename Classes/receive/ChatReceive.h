// The pushed chat lines (546) and the result of sending a line (562).
#pragma once

class DsePushChat;
class DseChat;

class ChatReceive {
public:
    /// Results of a send that the player is told about: the line was refused for its words or its pace.
    static constexpr int kRefusedText = -2;
    static constexpr int kRefusedPace = -3;

    /// Hands every line, in order, to both chat controllers; the index is not used.
    static void handleResponse(DsePushChat& message, int index);
    static void handleResponse(DseChat& message);
};
