// The Java bridge over JNI, for a process that hosts a Java VM (the phone's app, or a host that starts one).
#pragma once

#include "engine/platform/JavaBridge.h"

#include <memory>

struct JavaVM_;

namespace engine {

/// Calls run on the calling thread, which is attached to the VM when it is not yet. Null when the engine was built
/// without the JNI header.
std::unique_ptr<JavaBridge> createJniJavaBridge(JavaVM_* vm);

} // namespace engine
