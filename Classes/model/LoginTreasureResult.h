// The outcome of the login lottery, beside the world state's pending flag (`WorldData::loginTreasure`): the colour on
// which each of the four reels stops and the amount of every kind and colour, -1 while unknown.
#pragma once

#include <array>

struct LoginTreasureResult {
    static constexpr int kKinds = 4;
    static constexpr int kColours = 5;
    static constexpr int kNone = -1;

    LoginTreasureResult() { reset(); }
    void reset()
    {
        result.fill(kNone);
        for (auto& row : amount) {
            row.fill(kNone);
        }
    }

    /// The one record of the session; the logout clears it.
    static LoginTreasureResult& shared()
    {
        static LoginTreasureResult record;
        return record;
    }

    std::array<int, kKinds> result{};
    std::array<std::array<int, kColours>, kKinds> amount{};
};
