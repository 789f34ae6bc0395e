#pragma once

#include <functional>

namespace platform {

// What the reachability layer reports: 0 not yet known, 1 not reachable, 2 over the cellular network,
// 3 over Wi-Fi (any local network that is not cellular).
enum class NetworkReachabilityStatus : int {
  Unknown = 0,
  NotReachable = 1,
  ReachableViaWWAN = 2,
  ReachableViaWiFi = 3,
};

// A source of network-status reports.
class NetworkStatusMonitor {
 public:
  using Observer = std::function<void(NetworkReachabilityStatus)>;

  virtual ~NetworkStatusMonitor() = default;
  // Starts watching: the observer is called, on any thread and one call at a time, with the status once it
  // is first known and whenever it may have changed (the same status may come again).
  virtual void start(Observer observer) = 0;
  // Stops watching; no observer call runs once this returns.
  virtual void stop() = 0;
};

}  // namespace platform
