/*
 * Turns GIO's network signal into status reports for one observer. The handler stays connected
 * from construction to destruction, so decided_ follows GIO even while no observer is set. No
 * status is cached: each report asks GIO anew. Reports are made with the mutex held, and
 * currentStatus() takes it again, which is why it is recursive.
 */
#include "platform/desktop/GioNetworkMonitor.h"

#include <string_view>

namespace platform::desktop {
namespace {

// The portal's monitor learns the state over D-Bus after it is made.
bool decidesLater(GNetworkMonitor* monitor) {
  return std::string_view(G_OBJECT_TYPE_NAME(monitor)) == "GNetworkMonitorPortal";
}

}  // namespace

GioNetworkMonitor::GioNetworkMonitor()
    : GioNetworkMonitor(g_network_monitor_get_default(), !decidesLater(g_network_monitor_get_default())) {}

GioNetworkMonitor::GioNetworkMonitor(GNetworkMonitor* monitor, bool decided)
    : monitor_(G_NETWORK_MONITOR(g_object_ref(monitor))), decided_(decided) {
  // Heard from the start, so that a decision made before start() is not missed.
  handler_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(onChanged), this);
}

GioNetworkMonitor::~GioNetworkMonitor() {
  // Disconnected before the reference is dropped, as the handler holds a bare `this`.
  g_signal_handler_disconnect(monitor_, handler_);
  g_object_unref(monitor_);
}

NetworkReachabilityStatus GioNetworkMonitor::statusFor(bool decided, bool networkAvailable, bool metered) {
  // Being undecided outweighs GIO's answers: (false, true, true) gives Unknown, (true, true, true)
  // ReachableViaWWAN.
  if (!decided) return NetworkReachabilityStatus::Unknown;
  if (!networkAvailable) return NetworkReachabilityStatus::NotReachable;
  return metered ? NetworkReachabilityStatus::ReachableViaWWAN : NetworkReachabilityStatus::ReachableViaWiFi;
}

NetworkReachabilityStatus GioNetworkMonitor::currentStatus() const {
  std::lock_guard lock(mutex_);
  return statusFor(decided_, g_network_monitor_get_network_available(monitor_),
                   g_network_monitor_get_network_metered(monitor_));
}

void GioNetworkMonitor::start(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
  // The observer hears the present status before start() returns, even if that is Unknown.
  if (observer_) observer_(currentStatus());
}

void GioNetworkMonitor::stop() {
  std::lock_guard lock(mutex_);
  observer_ = nullptr;
}

void GioNetworkMonitor::onChanged(GNetworkMonitor*, gboolean, gpointer self) {
  auto* monitor = static_cast<GioNetworkMonitor*>(self);
  std::lock_guard lock(monitor->mutex_);
  monitor->decided_ = true;
  if (monitor->observer_) monitor->observer_(monitor->currentStatus());
}

}  // namespace platform::desktop
