// A count-down as the game shows it.
#pragma once

#include "engine/base/String.h"

/// Up to a day "HH:MM:SS" (a whole day prints as 24:00:00); above it "Nd HH:MM:SS". Held by an autoreleased text
/// object: valid until the end of the frame.
inline const char* RV_SECTOA(int seconds)
{
    constexpr int kDay = 86400;
    constexpr int kHour = 3600;
    constexpr int kMinute = 60;
    if (seconds <= kDay) {
        return engine::String::createWithFormat("%02d:%02d:%02d", seconds / kHour, seconds % kHour / kMinute,
                                                seconds % kMinute)
            ->getCString();
    }
    const int inDay = seconds % kDay;
    return engine::String::createWithFormat("%dd %02d:%02d:%02d", seconds / kDay, inDay / kHour,
                                            inDay % kHour / kMinute, inDay % kMinute)
        ->getCString();
}
