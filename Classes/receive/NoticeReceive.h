// The scrolling notices of the city's notice bar (561).
#pragma once

class DseNotice;

class NoticeReceive {
public:
    NoticeReceive() = delete;

    static void handleResponse(DseNotice& message, int unused);
};
