/*
 * Maps resource names to paths through one replaceable function, guarded by a mutex, and reads
 * whole files by such names.
 */
#include "engine/base/PathResolver.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {

namespace {
struct ResolverState {
    std::mutex mutex;
    PathResolver resolver;
};
ResolverState& state()
{
    static ResolverState s;
    return s;
}
} // namespace

void setPathResolver(PathResolver resolver)
{
    std::lock_guard lock(state().mutex);
    state().resolver = std::move(resolver);
}

std::string resolvePath(std::string_view name)
{
    PathResolver resolver;
    {
        std::lock_guard lock(state().mutex);
        // Copied so that it runs without the lock and may itself call back into these functions.
        resolver = state().resolver;
    }
    return resolver ? resolver(name) : std::string(name);
}

std::optional<std::string> readResource(std::string_view name)
{
    std::ifstream in(resolvePath(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    // An empty file sets the failure flag on `content` only, so it answers an empty string, not
    // nothing.
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

} // namespace engine
