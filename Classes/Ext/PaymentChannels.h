// The payment channels that the recharge channel list offers: by key, the channel (its icon's name and its id) and
// its display name, separated by a comma.
#pragma once

#include <map>
#include <string>

inline const std::map<int, std::string> PAYMENT_CHANNELS{
    {1, "paypal,PayPal"},
    {2, "skrill,Skrill"},
    {3, "paymaster,Paymaster"},
};
