// The challenge mode's reply (532): kept by the challenge controller for its windows.
#pragma once

class DseExperiment;

class ChallengeReceive {
public:
    /// The reply to a stage battle-report request.
    static constexpr int kBattleReport = 6;

    static void handleResponseChallenge(DseExperiment& message);
};
