#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"

namespace platform::desktop {

class DesktopWindow;

struct DesktopRunOptions {
  DeviceProfile profile = DeviceProfile::current();
  // Ends the loop after this long, through the normal termination path.
  std::optional<Duration> runFor;
  // When set, called once the first web view made has loaded its first page; the loop then ends the same way,
  // unless endAfterFirstLoad is false.
  std::function<void()> afterFirstLoad;
  bool endAfterFirstLoad = true;
  // When set, the key window is written there as "screen-NNN.png" every `screenshotInterval` when it has
  // changed since the last one, and once more as "screen-last.png" before termination.
  std::optional<std::filesystem::path> screenshotDirectory;
  Duration screenshotInterval = std::chrono::seconds(2);
  // Called with each GTK window once it is shown, on the main thread (a test drives the window through it).
  std::function<void(DesktopWindow&)> windowShown;
  // Addresses this launch was given: for the application's open-address operation once it launched, or for
  // the running instance when there is one.
  std::vector<std::string> addresses;
  // When set, called once this process is the application's instance, before the display is opened: work
  // that can go on while GTK and the web engine start.
  std::function<void()> beforeDisplay;
};

// The application on the desktop. When another process runs it already in the user's session, the launch's
// addresses go to that one and the call returns 0 at once (DesktopInstance). Otherwise it initialises GTK,
// installs the GLib dispatch backend, the WebKitGTK engine with the user's website data store, the GIO URL
// opener and network monitor, calls `launch` (where the application finishes launching), shows the
// application's key window in a GTK window (a new one when the key window changes) and runs the GTK main loop
// until the window is closed, SIGINT or SIGTERM comes, or `runFor` has passed. The launch's own addresses,
// and those later launches hand over, go on the main queue to the application's open-address operation; a
// later launch also brings the window to the front. Then it calls `terminate` with the loop still serving,
// and returns the exit status (1 when there is no display). Call it once, on the main thread, with no other
// dispatch backend installed.
int runApplication(const DesktopRunOptions& options, const std::function<void()>& launch,
                   const std::function<void()>& terminate);

}  // namespace platform::desktop
