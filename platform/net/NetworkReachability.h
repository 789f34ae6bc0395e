#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/net/NetworkStatusMonitor.h"

namespace platform {

// The request layer's reachability: it watches one monitor and hands the status to one handler, on the
// main queue, at the monitor's first report (0 when the monitor cannot tell yet) and at every change after
// that. The first handler installed stays.
class NetworkReachability {
 public:
  using Handler = std::function<void(int status)>;

  explicit NetworkReachability(std::shared_ptr<NetworkStatusMonitor> monitor);
  ~NetworkReachability();
  NetworkReachability(const NetworkReachability&) = delete;
  NetworkReachability& operator=(const NetworkReachability&) = delete;

  // The process's: made at its first use, watching the Linux monitor unless another was installed first.
  static NetworkReachability& shared();
  // Makes `monitor` the one the process's reachability watches (a test installs a scripted one); the
  // installed handler stays.
  static void installSharedMonitor(std::shared_ptr<NetworkStatusMonitor> monitor);

  void setMonitor(std::shared_ptr<NetworkStatusMonitor> monitor);
  // Installs the handler unless one is installed already; returns whether it was. When the monitor has
  // reported by then, the handler is handed its status at once (on the main queue).
  bool setStatusChangeHandler(Handler handler);

  NetworkReachabilityStatus status() const;
  bool isReachable() const;

 private:
  void observe(uint64_t generation, NetworkReachabilityStatus status);

  mutable std::mutex mutex_;
  std::shared_ptr<NetworkStatusMonitor> monitor_;
  uint64_t generation_ = 0;  // which monitor's reports count
  NetworkReachabilityStatus status_ = NetworkReachabilityStatus::Unknown;
  bool reported_ = false;  // whether the watched monitor has reported since it was installed
  std::shared_ptr<Handler> handler_;
};

}  // namespace platform
