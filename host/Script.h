// Scripted play: one command a line, run through the driver. A script error names its line.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Driver;

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        TapName,
        TapPoint,
        Drag,
        Type,
        Back,
        Shot,
        Tree,
        Background,
        DropLink,
        Jump,
        Restart,
        Settle,
        Open,
        Close
    };

    Kind kind = Kind::Wait;
    int line = 0;
    /// The line as written, for messages.
    std::string source;
    /// A node's name or path, the text to type, a file, the side that drops the link ("server" or "client"), or a
    /// gallery entry's name.
    std::string text;
    double seconds = 0;
    engine::Vec2 from;
    engine::Vec2 to;
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

/// Parses a script; on a malformed line, `error` is "FILE:LINE: why" and the result holds the lines before it.
Script parseScript(std::string_view text, std::string_view fileName, std::string* error);
/// Reads and parses a script file.
bool loadScript(const std::string& path, Script& script, std::string* error);

/// Runs one command; false, with why, when it failed.
bool runCommand(Driver& driver, const ScriptCommand& command, std::string* why, const std::string& outputDir = {});

/// Runs the commands in order. False at the first that fails, with "FILE:LINE: command: why" in `error`. Relative
/// files of `shot` and `tree` are written under `outputDir` (the working folder when empty). `afterEach` is called
/// after every command that ran.
bool runScript(Driver& driver, const Script& script, std::string* error, const std::string& outputDir = {},
               const std::function<void(const ScriptCommand&)>& afterEach = {});

} // namespace host
