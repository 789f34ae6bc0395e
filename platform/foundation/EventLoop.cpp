#include "platform/foundation/EventLoop.h"

namespace platform {

EventLoop::EventLoop(Clock clock, int globalThreads)
    : clock_(clock), mainThread_(std::this_thread::get_id()), start_(std::chrono::steady_clock::now()) {
  for (int i = 0; i < globalThreads; ++i) workers_.emplace_back([this] { worker(); });
}

EventLoop::~EventLoop() {
  uninstallDispatchBackend(this);
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  globalWake_.notify_all();
  for (auto& w : workers_) w.join();
}

void EventLoop::install() {
  installDispatchBackend(this);
}

void EventLoop::post(QueueId queue, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (shutdown_) return;
    (queue == QueueId::Main ? mainReady_ : globalReady_).push_back(std::move(task));
    ++wakeGeneration_;
  }
  if (queue == QueueId::Main) {
    mainWake_.notify_all();
  } else {
    globalWake_.notify_one();
  }
}

Timer EventLoop::schedule(QueueId queue, Duration delay, std::optional<Duration> repeat, Task task) {
  auto state = std::make_shared<detail::TimerState>();
  {
    std::lock_guard lock(mutex_);
    if (delay < Duration::zero()) delay = Duration::zero();
    if (repeat && *repeat <= Duration::zero()) repeat = std::chrono::milliseconds(1);
    timers_.push(Entry{nowLocked() + delay, nextSeq_++, queue, repeat,
                       std::make_shared<Task>(std::move(task)), state});
    ++wakeGeneration_;
  }
  mainWake_.notify_all();
  return Timer(state);
}

bool EventLoop::isMainThread() const {
  return std::this_thread::get_id() == mainThread_;
}

Duration EventLoop::now() const {
  std::lock_guard lock(mutex_);
  return nowLocked();
}

Duration EventLoop::nowLocked() const {
  if (clock_ == Clock::Virtual) return virtualNow_;
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

size_t EventLoop::pendingTimerCount() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

void EventLoop::fireDueLocked(Duration upTo) {
  while (!timers_.empty() && timers_.top().due <= upTo) {
    Entry e = timers_.top();
    timers_.pop();
    if (e.state->cancelled) continue;
    if (e.repeat) {
      Entry next = e;
      next.due = e.due + *e.repeat;
      next.seq = nextSeq_++;
      timers_.push(next);
    }
    // The timer may be cancelled between firing and running; the check runs where the task runs.
    Task run = [task = e.task, state = e.state] {
      if (!state->cancelled) (*task)();
    };
    if (!e.repeat) {
      run = [task = e.task, state = e.state] {
        if (!state->cancelled.exchange(true)) (*task)();
      };
    }
    if (e.queue == QueueId::Main) {
      mainReady_.push_back(std::move(run));
    } else {
      globalReady_.push_back(std::move(run));
      globalWake_.notify_one();
    }
  }
}

bool EventLoop::runOneMainLocked(std::unique_lock<std::mutex>& lock) {
  if (mainReady_.empty()) return false;
  Task task = std::move(mainReady_.front());
  mainReady_.pop_front();
  lock.unlock();
  task();
  task = nullptr;  // captured state is released outside the lock
  lock.lock();
  return true;
}

void EventLoop::worker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    globalWake_.wait(lock, [this] { return shutdown_ || !globalReady_.empty(); });
    if (shutdown_) return;
    Task task = std::move(globalReady_.front());
    globalReady_.pop_front();
    ++globalBusy_;
    lock.unlock();
    task();
    task = nullptr;
    lock.lock();
    --globalBusy_;
    ++wakeGeneration_;
    mainWake_.notify_all();
  }
}

void EventLoop::drain() {
  std::unique_lock lock(mutex_);
  for (;;) {
    fireDueLocked(nowLocked());
    if (runOneMainLocked(lock)) continue;
    if (globalReady_.empty() && globalBusy_ == 0) return;
    mainWake_.wait(lock,
                   [this] { return !mainReady_.empty() || (globalReady_.empty() && globalBusy_ == 0); });
  }
}

void EventLoop::advance(Duration by) {
  std::unique_lock lock(mutex_);
  const Duration target = (clock_ == Clock::Virtual ? virtualNow_ : nowLocked()) + by;
  for (;;) {
    lock.unlock();
    drain();
    lock.lock();
    if (clock_ != Clock::Virtual) break;
    if (timers_.empty() || timers_.top().due > target) break;
    virtualNow_ = std::max(virtualNow_, timers_.top().due);
  }
  if (clock_ == Clock::Virtual) virtualNow_ = target;
  lock.unlock();
  drain();
}

bool EventLoop::runUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (clock_ == Clock::Real) fireDueLocked(nowLocked());
    while (runOneMainLocked(lock)) {
      if (clock_ == Clock::Real) fireDueLocked(nowLocked());
    }
    const uint64_t seen = wakeGeneration_;
    lock.unlock();
    if (pred()) return true;
    lock.lock();
    auto wakeAt = deadline;
    if (clock_ == Clock::Real && !timers_.empty()) {
      wakeAt = std::min(wakeAt, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             timers_.top().due));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      lock.unlock();
      return pred();
    }
    mainWake_.wait_until(lock, wakeAt, [&] { return wakeGeneration_ != seen; });
  }
}

bool EventLoop::runMainUntil(const std::function<bool()>& done, Duration limit) {
  if (clock_ == Clock::Real) return runUntil(done, std::chrono::ceil<std::chrono::milliseconds>(limit));
  const Duration end = now() + limit;
  drain();
  while (!done()) {
    Duration next = end;
    {
      std::lock_guard lock(mutex_);
      if (virtualNow_ >= end) break;
      if (!timers_.empty() && timers_.top().due < end) next = std::max(timers_.top().due, virtualNow_);
    }
    advance(next - now());
  }
  return done();
}

void EventLoop::run() {
  loop(std::nullopt);
}

void EventLoop::runFor(Duration limit) {
  loop(now() + limit);
}

void EventLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    ++wakeGeneration_;
  }
  mainWake_.notify_all();
}

void EventLoop::loop(std::optional<Duration> until) {
  std::unique_lock lock(mutex_);
  stopRequested_ = false;
  for (;;) {
    const Duration now = nowLocked();
    if (stopRequested_ || (until && now >= *until)) return;
    fireDueLocked(now);
    if (runOneMainLocked(lock)) continue;
    if (clock_ == Clock::Virtual) {
      // Nothing moves virtual time here: jump to the next timer or to the end.
      if (!timers_.empty() && (!until || timers_.top().due <= *until)) {
        virtualNow_ = std::max(virtualNow_, timers_.top().due);
        continue;
      }
      if (until) virtualNow_ = *until;
      if (globalReady_.empty() && globalBusy_ == 0) return;
      mainWake_.wait(lock);
      continue;
    }
    auto wakeAt = std::chrono::steady_clock::time_point::max();
    if (!timers_.empty()) {
      wakeAt = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(timers_.top().due);
    }
    if (until) {
      wakeAt =
          std::min(wakeAt, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(*until));
    }
    if (wakeAt == std::chrono::steady_clock::time_point::max()) {
      mainWake_.wait(lock, [this] { return stopRequested_ || !mainReady_.empty() || !timers_.empty(); });
    } else {
      mainWake_.wait_until(lock, wakeAt);
    }
  }
}

}  // namespace platform
