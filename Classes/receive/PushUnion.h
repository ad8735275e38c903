// The push handlers of the player's alliance: joining, a new leader, help asked and given, the running war count
// and a rally march sped up. Each takes a record dictionary (none is ignored).
#pragma once

namespace engine {
class Dictionary;
}

class PushUnionJoin {
public:
    static void handleResponse(engine::Dictionary* alliance);
};

class PushUnionLeaderTrans {
public:
    static void handleResponse(engine::Dictionary* alliance);
};

class PushUnionHelpNew {
public:
    static void handleResponse(engine::Dictionary* help);
};

class PushUnionHelpUpdate {
public:
    static void handleResponse(engine::Dictionary* help);
};

class PushUnionCnt {
public:
    static void handleResponse(engine::Dictionary* count);
};

class PushUnionMarchSpd {
public:
    static void handleResponse(engine::Dictionary* march);
};
