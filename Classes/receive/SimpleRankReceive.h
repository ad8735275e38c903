#pragma once
// The leaderboards (549): the reply as one ranking dictionary, handed to the sub-handler of its board type, which
// replaces the world state's rows of that kind.

class DseSimpleRank;

namespace engine {
class Dictionary;
}

class SimpleRankReceive {
public:
    static void handleResponse(DseSimpleRank& message, int);
    /// The ranking dictionary of a reply: "params" with "selfRanking" and "ranking", and "selfRank" for type 7.
    static engine::Dictionary* makeRankingDictionary(const DseSimpleRank& message);
    static void handleAllianceRankList(engine::Dictionary* ranking);
    static void handleAllianceKillRankList(engine::Dictionary* ranking);
    static void handlePlayerRankList(engine::Dictionary* ranking);
    static void handlePlayerKillRankList(engine::Dictionary* ranking);
    static void handlePlayerBuildingRankList(engine::Dictionary* ranking);
    static void handlePlayerLevelRankList(engine::Dictionary* ranking);
    static void handlePlayerPowerRank(engine::Dictionary* ranking);
};
