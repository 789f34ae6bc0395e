#pragma once

#include <gio/gio.h>

#include <mutex>

#include "platform/net/NetworkStatusMonitor.h"

namespace platform::desktop {

// The network status from GIO's network monitor (NetworkManager's view when it runs): not reachable without
// a network, cellular on a metered connection, Wi-Fi otherwise. Reports come on the main thread, where the
// GTK main loop runs; start and stop belong there too.
class GioNetworkMonitor final : public NetworkStatusMonitor {
 public:
  GioNetworkMonitor();
  ~GioNetworkMonitor() override;
  GioNetworkMonitor(const GioNetworkMonitor&) = delete;
  GioNetworkMonitor& operator=(const GioNetworkMonitor&) = delete;

  void start(Observer observer) override;
  void stop() override;

  static NetworkReachabilityStatus statusFor(bool networkAvailable, bool metered);
  NetworkReachabilityStatus currentStatus() const;

 private:
  static void onChanged(GNetworkMonitor*, gboolean, gpointer self);

  GNetworkMonitor* monitor_;
  std::recursive_mutex mutex_;
  Observer observer_;
  gulong handler_ = 0;
};

}  // namespace platform::desktop
