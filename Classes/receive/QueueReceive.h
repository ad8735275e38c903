// The queue list (567): the work queues, taken in as at login.
#pragma once

class DseQueue;

class QueueReceive {
public:
    static void handleResponse(DseQueue& message);
};
