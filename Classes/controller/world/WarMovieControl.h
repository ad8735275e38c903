#pragma once
// Picks the look of a march's battle movie: the "effect" of its most numerous soldier kind.

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class WarMovieControl : public engine::Ref {
public:
    static WarMovieControl* getInstance();

    /// The "effect" text of the most numerous kind (the smallest item id among equals); empty for an empty army
    /// or a soldier without a row. Orders the array by ascending "total".
    const char* getActionEffect(engine::Array* army);
    /// True when `a` comes after `b`.
    static bool sortFunction(const engine::Dictionary* a, const engine::Dictionary* b);

private:
    WarMovieControl() = default;
};
