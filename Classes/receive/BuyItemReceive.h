// The purchase reply (568): the bought amounts go to the item controller.
#pragma once

class DseBuy;

class BuyItemReceive {
public:
    static void handleResponse(DseBuy& message, int index);
};
