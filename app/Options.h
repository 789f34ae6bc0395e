#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace app {

enum class Backend { Headless, Desktop };

struct Options {
  std::optional<std::string> configFile;
  Backend backend = Backend::Headless;
  // Ends the application loop after this many seconds, through the normal termination path.
  std::optional<double> runForSeconds;
  bool help = false;
  // Shows the debug output.
  bool verbose = false;
  // Write the desktop entry that makes this executable the handler of the client's schemes, then end.
  bool installDesktopEntry = false;
  // Addresses handed to the client (desktop backend only), as a desktop entry's "%u" passes them.
  std::vector<std::string> addresses;
};

// `qv-client [--config FILE] [--backend headless|desktop] [--run-for SECONDS] [--verbose]
// [--install-desktop-entry] [ADDRESS...]`. Without --backend the desktop backend is chosen when `hasDisplay`
// says a display is there. Every argument that is no option must be an absolute address.
platform::Result<Options> parseOptions(const std::vector<std::string>& args, bool hasDisplay);

// The usage lines, for a bad command line.
std::string usage();
// What --help prints: the usage, each option, the default deployment settings file, the environment
// variables read and, among them, where the client keeps its own settings (`settingsFile`).
std::string help(const std::filesystem::path& defaultConfig, const std::filesystem::path& settingsFile);

}  // namespace app
