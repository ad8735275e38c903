// Heap allocations counted while a benchmark asks: linked into a benchmark, CountedAllocations.cpp replaces the
// global operator new and delete with ones that count.
#pragma once

namespace bench {

/// Sets the count to 0, and counts from now on while `on`.
void countAllocations(bool on);
/// Stops counting; the allocations counted since `countAllocations`.
long stopCountingAllocations();

} // namespace bench
