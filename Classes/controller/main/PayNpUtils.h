// The money prices of the gold store's offers, as shown to the player.
#pragma once

#include <string>

class GoldSwapItem;

class PayNpUtils {
public:
    /// The currency sign followed by the amount text.
    static std::string getDollarText(const std::string& amount);
    /// The price before the cut (crossed out) or the price to pay, from hundredths with two decimals.
    static std::string getDollarTextMulti(const GoldSwapItem& offer, bool beforeCut);
    static bool ifHasPriceCut(const GoldSwapItem& offer);
};
