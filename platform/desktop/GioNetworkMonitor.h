#pragma once

#include <gio/gio.h>

#include <mutex>

#include "platform/net/NetworkStatusMonitor.h"

namespace platform::desktop {

// The network status from GIO's network monitor (NetworkManager's view when it runs): not reachable without
// a network, cellular on a metered connection, Wi-Fi otherwise, and not yet known while GIO has not decided.
// GIO's netlink and NetworkManager monitors know the state once they are made; the portal's (inside a
// sandbox) fetches it afterwards and tells with its first "network-changed". Reports come on the main
// thread, where the GTK main loop runs; start and stop belong there too.
class GioNetworkMonitor final : public NetworkStatusMonitor {
 public:
  // The process's default monitor.
  GioNetworkMonitor();
  // `monitor`, whose state is known from the start when `decided`, else from its first "network-changed".
  GioNetworkMonitor(GNetworkMonitor* monitor, bool decided);
  ~GioNetworkMonitor() override;
  GioNetworkMonitor(const GioNetworkMonitor&) = delete;
  GioNetworkMonitor& operator=(const GioNetworkMonitor&) = delete;

  void start(Observer observer) override;
  void stop() override;

  static NetworkReachabilityStatus statusFor(bool decided, bool networkAvailable, bool metered);
  NetworkReachabilityStatus currentStatus() const;

 private:
  static void onChanged(GNetworkMonitor*, gboolean, gpointer self);

  GNetworkMonitor* monitor_;
  mutable std::recursive_mutex mutex_;
  bool decided_;
  Observer observer_;
  gulong handler_ = 0;
};

}  // namespace platform::desktop
