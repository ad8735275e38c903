#pragma once
// The operation events list (541) and the weekly sign-in (558), kept by the activity controller.

class DseOperation;
class DseWeekSign;

class ActivityReceive {
public:
    static void handleResponseActivity(DseOperation& message);
    static void handleResponseSign(DseWeekSign& message);
};
