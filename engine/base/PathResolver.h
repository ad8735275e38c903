// How the engine's loaders turn a resource name into a file: the file look-up installs its search paths here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using PathResolver = std::function<std::string(std::string_view name)>;

/// Replaces the resolver; an empty one makes names plain paths again.
void setPathResolver(PathResolver resolver);
/// The path of a resource name; the name itself when nothing better is known.
std::string resolvePath(std::string_view name);
/// The whole file of a resource name; nothing when it cannot be read.
std::optional<std::string> readResource(std::string_view name);

} // namespace engine
