#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopClient.h"
#include "app/DesktopEntryInstall.h"
#include "app/HeadlessClient.h"
#include "app/Options.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileSettingsStore.h"
#include "platform/foundation/Log.h"

namespace {

bool hasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread exists, so every thread inherits the mask and only the signal watcher takes them.
  app::blockTerminationSignals();

  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = app::parseOptions(args, hasDisplay());
  if (!options) {
    std::cerr << "qv-client: " << options.error().description << "\n" << app::usage();
    return 2;
  }
  platform::setUpDebugLog(options.value().verbose);
  if (options.value().help) {
    std::cout << app::help(QVConst::defaultConfigPath(),
                           platform::FileSettingsStore::defaultFile(platform::Bundle::main().identifier()));
    return 0;
  }
  // The --config file, else QV_CONFIG, else the bundled default.
  const auto config = QVConst::configPath(options.value().configFile);
  if (auto loaded = QVConst::load(config); !loaded) {
    std::cerr << "qv-client: " << loaded.error().description << "\n";
    return 1;
  }
  if (options.value().installDesktopEntry) return app::installDesktopEntry(config);
  if (options.value().backend == app::Backend::Desktop) return app::runDesktopClient(options.value());
  return app::runHeadlessClient(options.value());
}
