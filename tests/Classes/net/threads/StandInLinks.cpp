// Stand-ins for the game around the connection, so that its threads can be checked on their own.
#include "net/NetLinks.h"

#include "engine/scene/Scheduler.h"

namespace netlinks {

engine::Scheduler& scheduler()
{
    static engine::Scheduler frames;
    return frames;
}

void registerDispatcher() {}

void reportLoadingStep(int /*step*/) {}

void connectionLost() {}

std::string_view credential()
{
    return "1234567890123";
}

} // namespace netlinks
