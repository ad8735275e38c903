// What the connection asks of the engine's frame loop and of the rest of the game, in one place, so that the
// connection's threads can be built and checked on their own.
#pragma once

#include <string_view>

namespace engine {
class Scheduler;
}

namespace netlinks {

/// The scheduler whose frames drive the connection's per-frame update.
engine::Scheduler& scheduler();
/// Fills the connection's handler table with the server message dispatcher.
void registerDispatcher();
/// Reports a step of the loading log; called on connect threads.
void reportLoadingStep(int step);
/// The connection is lost for good: logs the player out and asks for the "connection lost" panel.
void connectionLost();
/// The connection credential of the build, sent in every authentication line.
std::string_view credential();

} // namespace netlinks
