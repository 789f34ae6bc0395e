#pragma once

#include "app/Options.h"

namespace app {

// Blocks SIGINT and SIGTERM in the calling thread (and the threads it makes later), so that only the
// thread that watches for them takes them: the running client ends through the normal termination path.
void blockTerminationSignals();

// The whole application loop without a window: a real-time event loop, the settings file under the user's
// XDG config directory, the Secret Service keyring, and web views that fetch their pages over HTTP. Ends
// after --run-for seconds, or at SIGINT or SIGTERM, through the application's termination, and prints one
// status line first (HeadlessRunStatus). Returns the exit status.
int runHeadlessClient(const Options& options);

}  // namespace app
