// The root of a drawn tree: the window's size, placed at its lower left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Creatable<Scene, Node> {
public:
    bool init();
};

} // namespace engine
