// A page of chat history (524), the answer to a history request.
#pragma once

class DseChatRecord;

class ChatRecordReceive {
public:
    /// Hands the page to both chat controllers, leaving out blocked senders; the index is not used.
    static void handleResponse(DseChatRecord& message, int index);
};
