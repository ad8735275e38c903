// Random numbers from a fixed table, so that a series of draws or a draw by key is the same on every device; and an
// angle, a clock and a battle-grid helper.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>

/// A cell of the scripted battle's grid.
struct BattleGridCell {
    int x = 0;
    int y = 0;
};

class RVMathMeths {
public:
    static constexpr size_t kTableSize = 200;
    static const std::array<float, kTableSize> kRandomTable;

    /// a + (b - a) times the next table value.
    static float get_random(float a, float b);
    /// a to b inclusive.
    static int get_random_int(int a, int b);
    /// a + (b - a) times the table value of the key; the series does not move on.
    static float get_random_with_key(float a, float b, int key);
    static int get_random_int_with_key(int a, int b, int key);
    /// 1 or -1.
    static int get_random_plus_or_minus();
    /// Degrees from p1 towards p2.
    static float get_angle(const engine::Vec2& p1, const engine::Vec2& p2);
    /// Milliseconds of the time of day; it wraps.
    static int32_t get_current_time();
    /// The screen point of a battle cell; the cell's x index is clamped to the grid first.
    static engine::Vec2 get_pos_by_grid(BattleGridCell& cell);

    /// The index of the table value drawn last.
    static int getRandCounter();
    static void setRandCounter(int counter);

private:
    static float nextTableValue();
};
