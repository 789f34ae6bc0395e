#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopClient.h"
#include "app/Options.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "tools/desktop-driver/DesktopDriver.h"
#include "tools/tour/DemoTour.h"

namespace {

constexpr char kUsage[] =
    "usage: qv-tour [--config FILE] [--run-for SECONDS]\n"
    "Runs the client in its desktop window and clicks through its tabs, a game and the login screen, "
    "writing\n"
    "a screenshot of each step, and of the window every two seconds, to the folder QV_SCREENSHOT_DIR names.\n"
    "Then the client runs on until SIGINT or SIGTERM, or for SECONDS after the tour with --run-for.\n";

int usage(const std::string& problem) {
  std::cerr << "qv-tour: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), true);
  if (!options) return usage(options.error().description);
  if (options.value().help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.value().backend != app::Backend::Desktop) return usage("the tour runs in the desktop window");
  if (options.value().installDesktopEntry || !options.value().addresses.empty())
    return usage("the tour takes only --config and --run-for");
  const char* folder = std::getenv("QV_SCREENSHOT_DIR");
  if (!folder || !*folder) return usage("QV_SCREENSHOT_DIR names no folder for the screenshots");
  if (auto loaded = QVConst::load(QVConst::configPath(options.value().configFile)); !loaded) {
    std::cerr << "qv-tour: " << loaded.error().description << "\n";
    return 1;
  }

  DesktopDriver driver(folder, [](const std::string& what) { std::cerr << "qv-tour: " << what << "\n"; });
  DemoTour tour(driver);
  std::optional<platform::Duration> endAfter;
  if (options.value().runForSeconds) {
    endAfter = std::chrono::duration_cast<platform::Duration>(
        std::chrono::duration<double>(*options.value().runForSeconds));
  }
  // A termination signal ends the loop; it also ends the step waiting now, so that the loop can end at once.
  const auto stop = +[](gpointer data) -> gboolean {
    static_cast<DesktopDriver*>(data)->stop();
    return G_SOURCE_CONTINUE;
  };
  const guint sigint = g_unix_signal_add(SIGINT, stop, &driver);
  const guint sigterm = g_unix_signal_add(SIGTERM, stop, &driver);

  bool started = false;
  platform::desktop::DesktopRunOptions run;
  run.screenshotDirectory = folder;
  run.windowShown = [&](platform::desktop::DesktopWindow& window) {
    driver.attach(window);
    if (started) return;
    started = true;
    platform::DispatchQueue::main().async([&] { tour.run(endAfter); });
  };
  const int status = app::runDesktopApplication(run);
  g_source_remove(sigint);
  g_source_remove(sigterm);
  return status;
}
