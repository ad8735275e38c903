// The war buildings of the sandbox's kingdom as the world map's area replies show them.
#pragma once

class ExWorldPoint;

namespace sandbox {

class Context;

/// Gives a throne or fortress point of an area reply its war: the throne's war times, the garrison and holder of the
/// fortress at war. Other points stay as they are.
void fillWarPoint(Context& ctx, ExWorldPoint& out);

} // namespace sandbox
