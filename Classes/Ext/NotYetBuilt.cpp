/*
 * Remembers which names were already reported, under a lock shared by all threads, and prints to
 * stderr.
 */
#include "Ext/NotYetBuilt.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace notyet {
bool firstCall(std::string_view what)
{
    static std::mutex lock;
    static std::set<std::string, std::less<>> seen;
    std::lock_guard guard(lock);
    return seen.emplace(what).second;
}

void report(std::string_view what, const std::string& arguments)
{
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "not yet built: %.*s(%s)\n", static_cast<int>(what.size()), what.data(), arguments.c_str());
}
} // namespace notyet
