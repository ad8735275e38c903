#pragma once
// The operation events that the server publishes (the activity centre) and the last weekly sign-in state.

#include "DseOperation.pb.h"
#include "DseWeekSign.pb.h"

class ActivityController {
public:
    static ActivityController* getInstance();

    /// Asks for the operation list; its reply replaces `operations`.
    void getActOperation();
    /// Whether the event at that position of the list runs now.
    bool isActValid(int index) const;
    bool isActValidByActID(int type) const;
    /// The position of the first event of that type, or -1.
    int getDataIndexByID(int type) const;

    /// The last operation list.
    DseOperation operations;
    /// The last weekly sign-in reply.
    DseWeekSign weekSign;
    /// An operation list has arrived.
    bool loaded = false;

private:
    ActivityController() = default;
};
