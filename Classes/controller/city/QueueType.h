// The kinds of work queue, and the queue ids with a fixed meaning.
#pragma once

#include <cstdint>

/// The `type` of a queue record.
enum QueueType : int32_t {
    kQueueBuilding = 0,
    /// The four barracks train soldiers in queues 1 to 4.
    kQueueTrainingFirst = 1,
    kQueueTrainingLast = 4,
    kQueueTraps = 5,
    kQueueHealing = 6,
    /// The cool-down of affair type 1; never taken from a server dictionary.
    kQueueAffairOne = 7,
    /// A march going out or coming back.
    kQueueMarch = 8,
    kQueueResearch = 9,
    /// The cool-down of affair type 2.
    kQueueAffairTwo = 10,
    kQueueMarchGathering = 11,
    kQueueMarchOther = 12,
    /// At its target, open-ended.
    kQueueMarchAtTarget = 13,
    /// At its target, waiting for its start.
    kQueueMarchWaiting = 14,
    /// At its target with its start passed, or stationed; open-ended.
    kQueueMarchStationed = 15,
    kQueueMarchLast = 16,
    /// A record that no dictionary filled.
    kQueueEmpty = 20,
};

namespace queue_id {
/// Always open.
inline constexpr int32_t kAlwaysOpen = 20000;
inline constexpr int32_t kFirstBuildSlot = 21000;
inline constexpr int32_t kSecondBuildSlot = 21001;
/// Usable while the VIP build slot is open.
inline constexpr int32_t kVipBuildSlot = 21002;
/// What the slot and queue searches answer when they find nothing.
inline constexpr int32_t kNone = 32767;
} // namespace queue_id

/// True for the training queues of the four barracks.
inline bool isTrainingQueue(int32_t type)
{
    return type >= kQueueTrainingFirst && type <= kQueueTrainingLast;
}

/// True for the training and trap queues, whose results wait to be collected.
inline bool isCollectedQueue(int32_t type)
{
    return type >= kQueueTrainingFirst && type <= kQueueTraps;
}

/// The language key of the notice that a cancelled queue of this type shows.
inline const char* cancelledQueueTextKey(int32_t type)
{
    switch (type) {
    case kQueueBuilding:
        return "220248";
    case kQueueResearch:
        return "220329";
    case kQueueHealing:
        return "220246";
    case kQueueTraps:
        return "220244";
    default:
        return isTrainingQueue(type) ? "220242" : "220330";
    }
}
