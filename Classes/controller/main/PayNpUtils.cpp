/*
 * Turns offer prices held as whole hundredths into display text with the currency sign in front.
 */
#include "controller/main/PayNpUtils.h"

#include "model/GoldSwapItem.h"

#include <fmt/printf.h>

namespace {
constexpr std::string_view kCurrencySign = "\u00a5";
constexpr float kCentsPerUnit = 100.0f;
} // namespace

std::string PayNpUtils::getDollarText(const std::string& amount)
{
    return std::string(kCurrencySign) + amount;
}

std::string PayNpUtils::getDollarTextMulti(const GoldSwapItem& offer, bool beforeCut)
{
    const int cents = beforeCut ? offer.oriDollar : offer.payDollar;
    // With two decimals fixed, 1999 hundredths read 19.99 and 500 read 5.00, so the zeros stay.
    return getDollarText(fmt::sprintf("%.2f", double(float(cents) / kCentsPerUnit)));
}

bool PayNpUtils::ifHasPriceCut(const GoldSwapItem& offer)
{
    return offer.oriDollar > 0;
}
