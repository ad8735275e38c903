// The war buildings of the sandbox's kingdom as the world map's area replies show them.
#pragma once

#include <cstdint>
#include <functional>

class DseWorldOpt;

namespace sandbox {

class Context;

/// Adds the throne and the small fortress to an area reply when `near` says they lie in the area.
void addWarPoints(Context& ctx, const std::function<bool(int32_t)>& near, DseWorldOpt& reply);

} // namespace sandbox
