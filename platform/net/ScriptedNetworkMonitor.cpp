/*
 * Passes each status given to setStatus straight to the observer, and drops it when there is none.
 */
#include "platform/net/ScriptedNetworkMonitor.h"

namespace platform {

void ScriptedNetworkMonitor::start(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void ScriptedNetworkMonitor::stop() {
  std::lock_guard lock(mutex_);
  observer_ = nullptr;
}

void ScriptedNetworkMonitor::setStatus(NetworkReachabilityStatus status) {
  std::lock_guard lock(mutex_);
  // Called under mutex_, so stop cannot return during a report.
  if (observer_) observer_(status);
}

}  // namespace platform
