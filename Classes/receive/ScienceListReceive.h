// The research list (548): the research tree of the world state, built from the tables, takes the server's levels.
#pragma once

class DseScienceLst;

class ScienceListReceive {
public:
    static void handleResponse(DseScienceLst& message, int index);
    /// Sums the effects of the researched levels into the research effect values.
    static void updateScienceEffectList(const DseScienceLst& message);
};
