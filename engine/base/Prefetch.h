// Hints that ask for memory before it is read, where a frame walks long lists of objects that no cache holds any
// longer: the fetches of the next few objects then overlap with the work on this one, instead of following it.
#pragma once

namespace engine {

/// The size of a cache line on the processors the game runs on.
constexpr int kCacheLine = 64;

/// Asks for the first `lines` cache lines of an object.
inline void prefetchLines(const void* object, int lines)
{
    if (!object)
        return;
    const char* at = static_cast<const char*>(object);
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(at + i * kCacheLine);
}

} // namespace engine
