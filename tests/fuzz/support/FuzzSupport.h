// What every fuzzer shares: the input as text, a quiet log, and the frame's end after each input.
#pragma once

#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Error lines logged since the start; a reader's refusal shows here.
inline size_t& errorLines()
{
    static size_t count = 0;
    return count;
}

/// Readers log every bad input; a fuzzer makes millions of them. Only errors are counted.
inline void quietLog()
{
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel level, std::string_view) {
            if (level == engine::LogLevel::Error) {
                ++errorLines();
            }
        });
        return true;
    }();
    (void)quiet;
}

/// Ends the input as a frame ends: objects handed to the autorelease pool go, so that one input's objects never
/// reach the next, and so do the content gaps it recorded, which a fuzzer's random names would pile up.
inline void endFrame()
{
    engine::AutoreleasePool::current().clear();
    engine::ContentGaps::clear();
}

/// A property that must hold for every input; a broken one stops the fuzzer with the input kept.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz: broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
