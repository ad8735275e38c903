/*
 * Looks up a player without adding one; an unknown id gives null.
 */
#include "sandbox/World.h"

namespace sandbox {

Player* World::player(const std::string& uid)
{
    auto it = players.find(uid);
    return it == players.end() ? nullptr : &it->second;
}

} // namespace sandbox
