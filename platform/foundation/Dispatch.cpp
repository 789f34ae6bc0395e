#include "platform/foundation/Dispatch.h"

#include <mutex>
#include <shared_mutex>

namespace platform {
namespace {

struct Installed {
  std::shared_mutex mutex;
  DispatchBackend* backend = nullptr;
};

Installed& installed() {
  static Installed i;
  return i;
}

}  // namespace

void installDispatchBackend(DispatchBackend* backend) {
  auto& i = installed();
  std::unique_lock lock(i.mutex);
  i.backend = backend;
}

void uninstallDispatchBackend(DispatchBackend* backend) {
  auto& i = installed();
  std::unique_lock lock(i.mutex);
  if (i.backend == backend) i.backend = nullptr;
}

void DispatchQueue::async(Task task) const {
  auto& i = installed();
  std::shared_lock lock(i.mutex);
  if (i.backend) i.backend->post(id_, std::move(task));
}

Timer DispatchQueue::after(Duration delay, Task task) const {
  auto& i = installed();
  std::shared_lock lock(i.mutex);
  if (!i.backend) return Timer();
  return i.backend->schedule(id_, delay, std::nullopt, std::move(task));
}

Timer DispatchQueue::repeating(Duration firstDelay, Duration interval, Task task) const {
  auto& i = installed();
  std::shared_lock lock(i.mutex);
  if (!i.backend) return Timer();
  return i.backend->schedule(id_, firstDelay, interval, std::move(task));
}

bool DispatchQueue::isCurrent() const {
  return id_ == QueueId::Main ? isMainThread() : !isMainThread();
}

bool isMainThread() {
  auto& i = installed();
  std::shared_lock lock(i.mutex);
  return i.backend && i.backend->isMainThread();
}

bool runMainQueueUntil(const std::function<bool()>& done, Duration limit) {
  DispatchBackend* backend = nullptr;
  {
    auto& i = installed();
    std::shared_lock lock(i.mutex);
    backend = i.backend;
  }
  // Not under the lock: the nested work posts to the queues itself.
  if (!backend || !backend->isMainThread()) return done();
  return backend->runMainUntil(done, limit);
}

}  // namespace platform
