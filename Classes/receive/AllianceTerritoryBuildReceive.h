// The alliance territory reply (514): only its result code is shown; its buildings, queues and idols are not taken.
#pragma once

class DseAllianceMap;

class AllianceTerritoryBuildReceive {
public:
    static void handleResponse(DseAllianceMap& reply, int index);
};
