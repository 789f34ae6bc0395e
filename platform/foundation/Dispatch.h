#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

using Task = std::function<void()>;
using Duration = std::chrono::nanoseconds;

namespace detail {
struct TimerState {
  std::atomic<bool> cancelled{false};
};
}  // namespace detail

// Handle of a one-shot delay or a repeating timer. Copies share the timer; cancel() is idempotent and may be
// called from any thread; a task already running is not interrupted.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::TimerState> state) : state_(std::move(state)) {}

  void cancel() const {
    if (state_) state_->cancelled = true;
  }
  bool isCancelled() const { return !state_ || state_->cancelled; }

 private:
  std::shared_ptr<detail::TimerState> state_;
};

enum class QueueId { Main, Global };

// What runs the queues: the headless event loop (real or virtual time) or the desktop main loop.
class DispatchBackend {
 public:
  virtual ~DispatchBackend() = default;
  virtual void post(QueueId queue, Task task) = 0;
  virtual Timer schedule(QueueId queue, Duration delay, std::optional<Duration> repeat, Task task) = 0;
  virtual bool isMainThread() const = 0;
  // Main thread only: runs main-queue work, nested in whatever is running now, until done() holds or
  // `limit` has passed; returns done(). A backend that cannot nest only asks done().
  virtual bool runMainUntil(const std::function<bool()>& done, Duration limit) {
    (void)limit;
    return done();
  }
};

// The main queue (the application's run loop on the main thread) and the global queue (a thread pool).
class DispatchQueue {
 public:
  static DispatchQueue main() { return DispatchQueue(QueueId::Main); }
  static DispatchQueue global() { return DispatchQueue(QueueId::Global); }

  // Always queued, also when called on the queue itself.
  void async(Task task) const;
  Timer after(Duration delay, Task task) const;
  Timer repeating(Duration firstDelay, Duration interval, Task task) const;
  // Main: the caller runs on the main thread. Global: it does not.
  bool isCurrent() const;

 private:
  explicit DispatchQueue(QueueId id) : id_(id) {}
  QueueId id_;
};

// Installs the backend that runs the queues; work posted while none is installed is dropped. Uninstalling
// waits for posts in flight, so a backend can be destroyed right after.
void installDispatchBackend(DispatchBackend* backend);
void uninstallDispatchBackend(DispatchBackend* backend);

bool isMainThread();

// Main thread only: lets main-queue work run until done() holds or `limit` has passed (for work that must be
// finished before the caller returns, such as clean-up at termination). Returns done().
bool runMainQueueUntil(const std::function<bool()>& done, Duration limit);

}  // namespace platform
