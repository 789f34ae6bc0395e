#include "platform/desktop/GioNetworkMonitor.h"

namespace platform::desktop {

GioNetworkMonitor::GioNetworkMonitor()
    : monitor_(G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()))) {}

GioNetworkMonitor::~GioNetworkMonitor() {
  stop();
  g_object_unref(monitor_);
}

NetworkReachabilityStatus GioNetworkMonitor::statusFor(bool networkAvailable, bool metered) {
  if (!networkAvailable) return NetworkReachabilityStatus::NotReachable;
  return metered ? NetworkReachabilityStatus::ReachableViaWWAN : NetworkReachabilityStatus::ReachableViaWiFi;
}

NetworkReachabilityStatus GioNetworkMonitor::currentStatus() const {
  return statusFor(g_network_monitor_get_network_available(monitor_),
                   g_network_monitor_get_network_metered(monitor_));
}

void GioNetworkMonitor::start(Observer observer) {
  stop();
  {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
  }
  handler_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(onChanged), this);
  onChanged(monitor_, TRUE, this);
}

void GioNetworkMonitor::stop() {
  if (handler_) g_signal_handler_disconnect(monitor_, handler_);
  handler_ = 0;
  std::lock_guard lock(mutex_);
  observer_ = nullptr;
}

void GioNetworkMonitor::onChanged(GNetworkMonitor*, gboolean, gpointer self) {
  auto* monitor = static_cast<GioNetworkMonitor*>(self);
  std::lock_guard lock(monitor->mutex_);
  if (monitor->observer_) monitor->observer_(monitor->currentStatus());
}

}  // namespace platform::desktop
