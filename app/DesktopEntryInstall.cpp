#include "app/DesktopEntryInstall.h"

#include <iostream>
#include <system_error>

#include "app/ApplicationName.h"
#include "client/AppDelegate/AppDelegate.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Xdg.h"

namespace app {

int installDesktopEntry(const std::filesystem::path& configFile) {
  std::error_code ec;
  // The desktop starts the entry from anywhere, so both paths are absolute.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::cerr << "qv-client: cannot find the executable's path: " << ec.message() << "\n";
    return 1;
  }
  const auto config = std::filesystem::absolute(configFile, ec);
  if (ec) {
    std::cerr << "qv-client: cannot find the settings file's path: " << ec.message() << "\n";
    return 1;
  }
  const platform::desktop::DesktopEntry entry(platform::Bundle::main().identifier(), kApplicationName,
                                              {executable.string(), "--config", config.string()},
                                              AppDelegate::incomingSchemes());
  const auto written = entry.install(platform::xdgDataHome() / "applications");
  if (!written) {
    std::cerr << "qv-client: the desktop entry was not installed: " << written.error().description << "\n";
    return 1;
  }
  std::cout << written.value().string() << "\n";
  return 0;
}

}  // namespace app
