// The item use reply (554): turned into one dictionary for the item controller, which applies it.
#pragma once

class DseUseItem;

namespace engine {
class Dictionary;
}

class UseItemReceive {
public:
    static void handleResponse(DseUseItem& message, int index);
    /// The item-use dictionary of the reply: "errorCode" alone for a failure, else the item and its effects.
    static engine::Dictionary* makeUseDictionary(const DseUseItem& message);
};
