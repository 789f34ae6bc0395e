#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/startup/ChildProcess.h"
#include "bench/startup/PortalRig.h"
#include "bench/startup/TreeSampler.h"
#include "platform/foundation/Error.h"

namespace bench {

// What one start of a program cost, measured from outside.
struct StartupCost {
  // From just before the start to the moment the program said "home page loaded"...
  double seconds = 0;
  // ... and to its exit.
  double exitSeconds = 0;
  // Its wait4 ru_maxrss: the largest single process among it and the children it reaped itself.
  long peakKiB = 0;
  // It and its descendants (WebKit's web and network processes), read while they ran.
  TreeSampler::Figures tree;
};

// Runs `argv` once, with a fresh run directory of the rig (PortalRig::freshRun), and waits at most `limit` in
// all for it and for what outlives it, reaped here (the rig made this process a child subreaper, so that
// those are reparented to it). An error when the program did not say "home page loaded" on its standard
// output, did not exit in time or exited with a non-zero status.
platform::Result<StartupCost> measureStartup(const std::vector<std::string>& argv, EnvironmentChanges changes,
                                             PortalRig& rig, std::chrono::milliseconds limit);

}  // namespace bench
