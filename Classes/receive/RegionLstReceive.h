// The kingdom list (547), the answer to its request: kept by the world store and shown by the kingdom list window.
#pragma once

class DseRegionLst;

class RegionLstReceive {
public:
    /// The index is not read (the list answers no callback).
    static void handleResponse(DseRegionLst& message, int index);
};
