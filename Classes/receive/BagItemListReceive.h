// The bag list (519): the whole backpack, or the items whose time-limited units have run out.
#pragma once

class DseBagItemLst;

class BagItemListReceive {
public:
    static constexpr int kWholeBag = 0;
    static constexpr int kExpiryCheck = 1;

    static void handleResponse(DseBagItemLst& message, int index);
    static void handleItemListAll(DseBagItemLst& message, int index);
    static void handleItemListOutOfTime(DseBagItemLst& message, int index);
};
