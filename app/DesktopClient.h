#pragma once

#include "app/Options.h"
#include "platform/desktop/DesktopApplication.h"

namespace app {

// The application in a phone-sized GTK window: the settings file under the user's XDG config directory, the
// Secret Service keyring, and web views on WebKitGTK with their cookies under the user's data directory.
// Ends when the window is closed, after --run-for seconds, or at SIGINT or SIGTERM, through the
// application's termination. With QV_SCREENSHOT_DIR set, the window is written there as PNG files every two
// seconds and once more at the end. The options' addresses go to the application once it launched, or to the
// client already running in the session, which this launch then leaves running alone. With
// QV_QUIT_AFTER_HOME_LOAD set, it prints "home page loaded" on standard output once the home page has loaded,
// and ends. Returns the exit status.
int runDesktopClient(const Options& options);

// The same application with the desktop run options given: the composition runDesktopClient runs, for tests
// that drive the window in process.
int runDesktopApplication(const platform::desktop::DesktopRunOptions& run);

}  // namespace app
