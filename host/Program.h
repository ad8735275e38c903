// The program `ravenmoor`: options, then interactive play, a script or the gallery.
#pragma once

#include <string>
#include <vector>

namespace host {

/// Runs the program with these arguments (without the program's name); the exit status.
int runProgram(const std::vector<std::string>& arguments);

} // namespace host
