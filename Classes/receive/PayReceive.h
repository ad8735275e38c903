// The payment push (542): the store's offers replaced whole, and a credited purchase announced.
#pragma once

class DsePayPush;

class PayReceive {
public:
    /// The push that reports a credited purchase.
    static constexpr int kPurchaseCredited = 2;

    static void handlePayPushResponse(DsePayPush& message, int index);
};
