// The new-mail push (540): the unread counters, the mail's dictionary with the keys of its newest line, its filing,
// and a fresh briefing list for the report kinds that the briefing window lists.
#pragma once

class DseMailPush;

class MailPushReceive {
public:
    MailPushReceive() = delete;

    static void handleResponse(DseMailPush& push, int index);
};
