// What the online services show the player: the waiting panel while a request is out, and the one-button panel of
// a language key when it fails.
#pragma once

#include <string_view>

namespace engine {
class CallFunc;
}

namespace sdk_panels {

/// The waiting panel, which removes itself after its usual time.
void showWaiting();
/// The waiting panel for `seconds`.
void showWaitingFor(float seconds);
void removeWaiting();
/// The one-button panel with the text of a language key; the button runs `action` when one is given.
void showKeyPanel(std::string_view key, engine::CallFunc* action = nullptr);

} // namespace sdk_panels
