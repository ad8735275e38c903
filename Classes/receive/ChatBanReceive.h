// The result of blocking a player in chat or lifting the block (520).
#pragma once

class DseBanUserChat;

class ChatBanReceive {
public:
    static constexpr int kBlocked = 1;
    static constexpr int kUnblocked = 2;

    /// Updates the block list on success; the index is not used.
    static void handleResponse(DseBanUserChat& message, int index);
};
