/*
 * Sets up and tears down the surroundings that benchmark runs share, and computes medians. start()
 * builds them in order: subreaper, scratch directory, portal, then the settings file, which needs
 * the portal's addresses. freshRun() then hands out numbered directories inside the scratch
 * directory, which stay until the rig is destroyed.
 */
#include "bench/startup/PortalRig.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace bench {

namespace fs = std::filesystem;

platform::Result<std::unique_ptr<PortalRig>> PortalRig::start(const fs::path& portalProgram,
                                                              const fs::path& defaults) {
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
    return platform::Error::make("bench", errno,
                                 std::string("PR_SET_CHILD_SUBREAPER: ") + std::strerror(errno));
  std::string pattern = (fs::temp_directory_path() / "qv-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    return platform::Error::make("bench", errno, std::string("temporary directory: ") + std::strerror(errno));
  // From here on the rig owns the directory, so the error returns below remove it too.
  std::unique_ptr<PortalRig> rig(new PortalRig(pattern));
  auto portal = LocalPortal::start(portalProgram, rig->scratch_ / "portal", rig->scratch_ / "portal.log");
  if (!portal) return portal.error();
  rig->portal_ = std::move(portal.value());
  rig->settings_ = rig->scratch_ / "qv-config.json";
  if (auto written = rig->portal_->writeClientSettings(defaults, rig->settings_); !written)
    return written.error();
  return rig;
}

PortalRig::~PortalRig() {
  // Members are destroyed only after this body, so without the reset the portal would still be
  // running while its data and log are deleted.
  portal_.reset();
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

fs::path PortalRig::freshRun(EnvironmentChanges& changes) {
  // Numbers start at 0 and are not reused, so no run finds files of an earlier one.
  const fs::path run = scratch_ / ("run-" + std::to_string(runs_++));
  for (const char* dir : {"home", "config", "data", "cache"}) fs::create_directories(run / dir);
  changes["HOME"] = (run / "home").string();
  changes["XDG_CONFIG_HOME"] = (run / "config").string();
  changes["XDG_DATA_HOME"] = (run / "data").string();
  changes["XDG_CACHE_HOME"] = (run / "cache").string();
  return run;
}

// Sorts its own copy: {3, 1, 2} gives 2, {4, 1, 3, 2} gives 2.5, and no values give 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
