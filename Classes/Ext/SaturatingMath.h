// Sums and products of numbers that came from the server, held at the limits of their type: a peer's INT_MAX plus
// what the city holds is still a number, not undefined behaviour.
#pragma once

#include <concepts>
#include <limits>

template <std::integral T>
constexpr T saturatingAdd(T a, T b)
{
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

template <std::integral T>
constexpr T saturatingSub(T a, T b)
{
    T difference{};
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return difference;
}

template <std::integral T>
constexpr T saturatingMul(T a, T b)
{
    T product{};
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return product;
}

/// A real number as an integer type: truncated toward zero and held at the type's limits; not-a-number gives 0.
template <std::integral T>
constexpr T saturatingCast(double value)
{
    if (value != value) {
        return 0;
    }
    // The limits as reals: the largest of a wide type rounds up to a power of two, which the type cannot hold.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}
