#pragma once

#include <mutex>

#include "platform/net/NetworkStatusMonitor.h"

namespace platform {

// A monitor that reports what the test tells it, on the test's thread.
class ScriptedNetworkMonitor final : public NetworkStatusMonitor {
 public:
  void start(Observer observer) override;
  void stop() override;
  // Reports the status to the observer when started.
  void setStatus(NetworkReachabilityStatus status);

 private:
  std::mutex mutex_;
  Observer observer_;
};

}  // namespace platform
