// A sample scene with themed widgets, which the program shows while the game supplies no application delegate: a
// button with a counter, a dialog that covers it, a text field, a bar, a crest to pinch and the back key.
#pragma once

#include "engine/platform/Application.h"

#include <memory>

namespace engine {
class Scene;
}

namespace host {

/// Builds the sample scene for the current window size.
engine::Scene* createSampleScene();

/// The delegate that shows the sample scene.
std::unique_ptr<engine::Application> makeSampleApplication();

} // namespace host
