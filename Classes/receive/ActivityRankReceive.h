#pragma once
// The ranked events (512): the list, one event's detail and its ranking history, handed to the event controller.

class DseActivityRank;
class ExActivity;

namespace engine {
class Dictionary;
}

class ActivityRankReceive {
public:
    static void handleResponse(DseActivityRank& message, int);
    static void handleActivityRankList(const DseActivityRank& message);
    static void handleActivityRankDetail(const DseActivityRank& message);
    static void handleActivityGeneralReward(const DseActivityRank& message);
    /// Fills `dict` with the activity's keys; nested activities the same way.
    static void parseActivityMsg(const ExActivity& activity, engine::Dictionary* dict, int position);
};
