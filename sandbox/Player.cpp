/*
 * Finds a player's building or queue by a linear scan for the id; the pointer leads into the
 * vector, so adding or removing elements may invalidate it.
 */
#include "sandbox/Player.h"

#include <algorithm>

namespace sandbox {

Building* Player::building(int32_t id)
{
    auto it = std::find_if(buildings.begin(), buildings.end(), [id](const Building& b) { return b.id() == id; });
    return it == buildings.end() ? nullptr : &*it;
}

Queue* Player::queue(int32_t id)
{
    auto it = std::find_if(queues.begin(), queues.end(), [id](const Queue& q) { return q.id == id; });
    return it == queues.end() ? nullptr : &*it;
}

} // namespace sandbox
