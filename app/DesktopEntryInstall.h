#pragma once

#include <filesystem>

namespace app {

// Writes the desktop entry that makes this executable, started with the settings file `configFile`, the
// desktop's handler of the client's incoming schemes, into $XDG_DATA_HOME/applications for this user.
// Prints the file written; returns the exit status.
int installDesktopEntry(const std::filesystem::path& configFile);

}  // namespace app
