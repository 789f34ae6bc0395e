/*
 * Runs the desktop client with the tour inside its event loop. The options, the screenshot folder,
 * the settings and both portal addresses are checked first, so that a wrong start ends before a
 * window opens. The signal handlers, the window callback and the tour all work on one driver, a
 * local of main that outlives the loop. A wrong use ends with status 2; a failed check or tour
 * with 1.
 */
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopClient.h"
#include "app/Options.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "tools/desktop-driver/DesktopDriver.h"
#include "tools/tour/DemoTour.h"
#include "tools/tour/PortalProbe.h"

namespace {

constexpr char kUsage[] = R"(usage: qv-tour [--config FILE] [--run-for SECONDS] [--verbose]
Runs the client in its desktop window and clicks through its tabs, a game and the login screen,
writing a screenshot of each step to the folder QV_SCREENSHOT_DIR names, then one of the window
every two seconds when it has changed. Then the client runs on until SIGINT or SIGTERM, or for
SECONDS after the tour with --run-for. A step that fails ends the tour with exit status 1, as
does a portal that cannot be reached (said at once). The settings file is the client's
(qv-client --help).
)";

int usage(const std::string& problem) {
  std::cerr << "qv-tour: " << problem << "\n" << kUsage;
  return 2;
}

// With the error_code overload a folder that cannot be opened gives an empty range, hence 0,
// instead of an exception. Each ".png" in the folder counts, also those from before this run.
size_t picturesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".png") ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), true);
  if (!options) return usage(options.error().description);
  platform::setUpDebugLog(options.value().verbose);
  if (options.value().help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.value().backend != app::Backend::Desktop) return usage("the tour runs in the desktop window");
  if (options.value().installDesktopEntry || !options.value().addresses.empty())
    return usage("the tour takes only --config, --run-for and --verbose");
  const char* folder = std::getenv("QV_SCREENSHOT_DIR");
  if (!folder || !*folder) return usage("QV_SCREENSHOT_DIR names no folder for the screenshots");
  if (auto loaded = QVConst::load(QVConst::configPath(options.value().configFile)); !loaded) {
    std::cerr << "qv-tour: " << loaded.error().description << "\n";
    return 1;
  }
  for (const auto& address : {KWebHostQV(), KHostQV()}) {
    if (auto reached = probePortal(address); !reached) {
      std::cerr << "qv-tour: " << reached.error().description << "\n";
      return 1;
    }
  }

  DesktopDriver driver(folder, [](const std::string& what) { std::cerr << "qv-tour: " << what << "\n"; });
  DemoTour tour(driver);
  std::optional<platform::Duration> endAfter;
  if (options.value().runForSeconds) {
    // Counting in double keeps a fraction of a second until the cast to the unit of Duration.
    endAfter = std::chrono::duration_cast<platform::Duration>(
        std::chrono::duration<double>(*options.value().runForSeconds));
  }
  // A termination signal ends the loop; it also ends the step waiting now, so that the loop can end at once.
  const auto stop = +[](gpointer data) -> gboolean {
    static_cast<DesktopDriver*>(data)->stop();
    // Keeps the source installed, so a second signal is handled too and g_source_remove below
    // still finds it.
    return G_SOURCE_CONTINUE;
  };
  const guint sigint = g_unix_signal_add(SIGINT, stop, &driver);
  const guint sigterm = g_unix_signal_add(SIGTERM, stop, &driver);

  bool started = false;
  platform::desktop::DesktopRunOptions run;
  run.screenshotDirectory = folder;
  run.windowShown = [&](platform::desktop::DesktopWindow& window) {
    driver.attach(window);
    // The driver is attached each time a window is shown, but the tour is queued only the first
    // time.
    if (started) return;
    started = true;
    // Queued rather than called here, because run() waits for pages while the callback should
    // return to the loop. The captured locals stay valid until runDesktopApplication returns.
    platform::DispatchQueue::main().async([&] { tour.run(endAfter); });
  };
  const int status = app::runDesktopApplication(run);
  // Both sources hold a pointer to the local driver and must not outlast it.
  g_source_remove(sigint);
  g_source_remove(sigterm);
  std::printf("qv-tour: %s; %zu screenshots in %s\n", tour.summary().c_str(), picturesIn(folder), folder);
  // The loop's own error comes first. A tour ended by a signal has not failed, so it gives 0.
  if (status != 0) return status;
  return tour.failed() ? 1 : 0;
}
