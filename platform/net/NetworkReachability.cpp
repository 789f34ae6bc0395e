/*
 * Connects one monitor to one handler. A report enters through observe, is dropped if it is stale
 * or repeats the last one, and otherwise goes to the handler by way of the main queue. mutex_
 * guards the state, but monitors are started and stopped outside it, because their reports need
 * the same lock.
 */
#include "platform/net/NetworkReachability.h"

#include "platform/foundation/Dispatch.h"
#include "platform/net/NetlinkNetworkMonitor.h"

namespace platform {
namespace {

struct SharedReachability {
  std::mutex mutex;
  NetworkReachability* reachability = nullptr;
};

// Never destroyed: the monitor's thread may report while the process exits.
SharedReachability& sharedHolder() {
  static auto* holder = new SharedReachability;
  return *holder;
}

}  // namespace

NetworkReachability::NetworkReachability(std::shared_ptr<NetworkStatusMonitor> monitor) {
  setMonitor(std::move(monitor));
}

NetworkReachability::~NetworkReachability() {
  std::shared_ptr<NetworkStatusMonitor> monitor;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock and stopped after it: stop waits for a running report, which may
    // itself be waiting for mutex_ in observe.
    monitor = std::move(monitor_);
  }
  if (monitor) monitor->stop();
}

NetworkReachability& NetworkReachability::shared() {
  auto& holder = sharedHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.reachability) {
    holder.reachability = new NetworkReachability(std::make_shared<NetlinkNetworkMonitor>());
  }
  return *holder.reachability;
}

void NetworkReachability::installSharedMonitor(std::shared_ptr<NetworkStatusMonitor> monitor) {
  auto& holder = sharedHolder();
  std::unique_lock lock(holder.mutex);
  if (!holder.reachability) {
    holder.reachability = new NetworkReachability(std::move(monitor));
    return;
  }
  NetworkReachability* reachability = holder.reachability;
  // Released first, since setMonitor may wait for the old monitor to stop. The pointer stays valid
  // because the shared object is never deleted.
  lock.unlock();
  reachability->setMonitor(std::move(monitor));
}

void NetworkReachability::setMonitor(std::shared_ptr<NetworkStatusMonitor> monitor) {
  std::shared_ptr<NetworkStatusMonitor> previous;
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    previous = std::move(monitor_);
    monitor_ = monitor;
    // The first monitor gets 1 and its replacement 2, so a late report still carrying 1 is ignored
    // by observe. status_ keeps its old value until the new monitor reports.
    generation = ++generation_;
    // A new monitor's first report counts, whatever the last one said.
    reported_ = false;
  }
  // Stopped outside the lock: its last report may be waiting for it.
  if (previous) previous->stop();
  if (monitor) {
    monitor->start([this, generation](NetworkReachabilityStatus status) { observe(generation, status); });
  }
}

bool NetworkReachability::setStatusChangeHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  // An empty handler is refused, so it cannot take up the single place.
  if (handler_ || !handler) return false;
  handler_ = std::make_shared<Handler>(std::move(handler));
  // Covers a report that came before the handler. Posting under the lock keeps a newer report from
  // getting ahead of this one.
  if (reported_) {
    DispatchQueue::main().async(
        [handler = handler_, status = static_cast<int>(status_)] { (*handler)(status); });
  }
  return true;
}

void NetworkReachability::observe(uint64_t generation, NetworkReachabilityStatus status) {
  std::lock_guard lock(mutex_);
  // Before the first report even an equal status passes, so an initial Unknown still reaches the
  // handler.
  if (generation != generation_ || (reported_ && status == status_)) return;
  reported_ = true;
  status_ = status;
  // Posted under the lock, so the handler sees the reports in the order they came.
  if (handler_) {
    // The queued call holds the handler and the value, not this, so it can run after this object
    // is destroyed.
    DispatchQueue::main().async(
        [handler = handler_, value = static_cast<int>(status)] { (*handler)(value); });
  }
}

NetworkReachabilityStatus NetworkReachability::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool NetworkReachability::isReachable() const {
  const auto current = status();
  return current == NetworkReachabilityStatus::ReachableViaWWAN ||
         current == NetworkReachabilityStatus::ReachableViaWiFi;
}

}  // namespace platform
