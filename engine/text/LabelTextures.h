// The textures that system-font labels share.
#pragma once

#include <cstddef>

namespace engine {

/// How many textures of system-font labels are kept for other labels to share.
size_t sharedLabelTextureCount();

} // namespace engine
