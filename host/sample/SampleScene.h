// A sample scene of the engine's widgets in the game's theme, read from its layout: a button with a counter and a
// bar, a text field, a crest to pinch, the back key, and the theme's sample window as a dialog over the rest. The
// program shows it with --sample, or while the game supplies no application delegate.
#pragma once

#include "engine/platform/Application.h"

#include <memory>

namespace engine {
class Scene;
}

namespace host {

/// Builds the sample scene for the current window size; null when its layout does not load.
engine::Scene* createSampleScene();

/// The delegate that shows the sample scene.
std::unique_ptr<engine::Application> makeSampleApplication();

} // namespace host
