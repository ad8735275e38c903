// The war buildings of the sandbox's kingdom as the world map's area replies show them.
#pragma once

#include <cstdint>
#include <vector>

class ExWorldPoint;

namespace sandbox {

class Context;
class ServerAccess;

/// The position indexes of the small fortresses of the map, seeding the map around `centre` if it has none yet.
std::vector<int32_t> smallFortresses(ServerAccess& ctx, int32_t centre);

/// Gives a throne or fortress point of an area reply its war: the throne's war times, the garrison and holder of the
/// fortress at war. Other points stay as they are.
void fillWarPoint(Context& ctx, ExWorldPoint& out);

} // namespace sandbox
