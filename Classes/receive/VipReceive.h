// The VIP reply (557): the VIP state, and the outcome of a claim or a purchase.
#pragma once

class DseVip;

class VipReceive {
public:
    /// Kinds of `type`.
    static constexpr int kClaim = 1;
    static constexpr int kPurchase = 2;
    /// `ret` of a purchase already made today.
    static constexpr int kBoughtToday = -2;

    static void handleResponseVip(DseVip& message);
};
