#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/startup/ChildProcess.h"
#include "bench/startup/LocalPortal.h"
#include "platform/foundation/Error.h"

namespace bench {

// What a benchmark of whole programs stands on: this process made a child subreaper (what its programs
// leave running is reparented to it), a temporary directory removed at the end, the local portal running
// with its accounts in it, and the client's settings file pointing at that portal.
class PortalRig {
 public:
  // `defaults` is the client's deployment settings file to start from.
  static platform::Result<std::unique_ptr<PortalRig>> start(const std::filesystem::path& portalProgram,
                                                            const std::filesystem::path& defaults);
  ~PortalRig();
  PortalRig(const PortalRig&) = delete;
  PortalRig& operator=(const PortalRig&) = delete;

  const LocalPortal& portal() const { return *portal_; }
  const std::filesystem::path& settingsFile() const { return settings_; }
  // A new directory for one run of a program, with HOME and the XDG data, config and cache directories in
  // it, set in `changes`.
  std::filesystem::path freshRun(EnvironmentChanges& changes);

 private:
  explicit PortalRig(std::filesystem::path scratch) : scratch_(std::move(scratch)) {}

  std::filesystem::path scratch_;
  std::unique_ptr<LocalPortal> portal_;
  std::filesystem::path settings_;
  int runs_ = 0;
};

double median(std::vector<double> values);

}  // namespace bench
