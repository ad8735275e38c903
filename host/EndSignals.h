// The signals that ask the desktop game to end (SIGTERM, SIGINT, SIGHUP): each ends it as a player's quit does. The
// handler only notes the signal; the frame loops read the note (`Driver::isEnded`), so the game winds down on the main
// thread: the settings and the sandbox's save are written, the link is closed and every thread is joined.
#pragma once

namespace host {

/// Makes the three signals ask for the end. A second one while the game winds down ends the process at once, as if
/// nothing had been installed.
void installEndSignals();
/// The signal that asked the game to end, or 0.
int endSignal();
/// The signal's name ("SIGTERM"), for the program's last line.
const char* endSignalName(int signal);

} // namespace host
