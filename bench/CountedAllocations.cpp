/*
 * Sends the replaced forms of new to malloc and those of delete to free, counting an allocation
 * only while the flag is up; frees are not counted.
 */
#include "CountedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so one byte is asked
    // for.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace bench {

void countAllocations(bool on)
{
    // Zeroed before the flag goes up, so that no allocation counted after it is wiped.
    g_allocations = 0;
    g_counting = on;
}

long stopCountingAllocations()
{
    g_counting = false;
    return g_allocations;
}

} // namespace bench
