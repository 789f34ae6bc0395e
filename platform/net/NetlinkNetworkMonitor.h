#pragma once

#include <mutex>
#include <thread>

#include "platform/net/NetworkStatusMonitor.h"

namespace platform {

// Linux: watches the kernel's routing table over a netlink socket on a thread of its own. The network is
// reachable while a default route leads out through a link that is up; a link named "ww..." (a mobile
// broadband modem) counts as cellular, any other as Wi-Fi.
class NetlinkNetworkMonitor final : public NetworkStatusMonitor {
 public:
  NetlinkNetworkMonitor() = default;
  ~NetlinkNetworkMonitor() override;

  void start(Observer observer) override;
  void stop() override;

  // The status read off the routing table now; not yet known when the table cannot be read.
  static NetworkReachabilityStatus currentStatus();

 private:
  void run(int eventSocket, int wakeFd, Observer observer);

  std::mutex mutex_;
  std::thread thread_;
  int wakeFd_ = -1;
};

}  // namespace platform
