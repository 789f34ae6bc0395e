#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform {

// The application's run loop without a window: the main queue on the thread that made it, the global queue on
// a small thread pool, and timers for both. With virtual time nothing fires until advance() moves the clock,
// so tests are deterministic; with real time run() and runFor() wait for the next timer.
class EventLoop final : public DispatchBackend {
 public:
  enum class Clock { Real, Virtual };

  explicit EventLoop(Clock clock, int globalThreads = 4);
  ~EventLoop() override;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Makes this loop the one that DispatchQueue posts to; the destructor uninstalls it.
  void install();

  void post(QueueId queue, Task task) override;
  Timer schedule(QueueId queue, Duration delay, std::optional<Duration> repeat, Task task) override;
  bool isMainThread() const override;
  // Real time: runUntil. Virtual time: drains, then moves the clock from timer to timer, no further than
  // `limit`, until done() holds.
  bool runMainUntil(const std::function<bool()>& done, Duration limit) override;

  // Time since the loop was made: virtual, or read off the steady clock.
  Duration now() const;

  // Main thread only. Runs every task that is ready now, waiting for work in flight on the global queue,
  // until nothing is left to run at the current time.
  void drain();
  // Virtual time: moves the clock forward by `by`, firing timers in time order and draining after each.
  void advance(Duration by);
  // Runs tasks (and, with real time, timers) until pred() holds or `limit` of real time has passed; waits on
  // work posted from other threads (a URL session's callbacks) without polling. Returns pred().
  bool runUntil(const std::function<bool()>& pred,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Real time: runs until stop() or, with a limit, until that much time has passed.
  void run();
  void runFor(Duration limit);
  void stop();

  size_t pendingTimerCount() const;

 private:
  struct Entry {
    Duration due;
    uint64_t seq;
    QueueId queue;
    std::optional<Duration> repeat;
    std::shared_ptr<Task> task;
    std::shared_ptr<detail::TimerState> state;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };

  Duration nowLocked() const;
  void fireDueLocked(Duration upTo);
  bool runOneMainLocked(std::unique_lock<std::mutex>& lock);
  void worker();
  void loop(std::optional<Duration> until);

  const Clock clock_;
  const std::thread::id mainThread_;
  const std::chrono::steady_clock::time_point start_;

  mutable std::mutex mutex_;
  std::condition_variable mainWake_;
  std::condition_variable globalWake_;
  std::deque<Task> mainReady_;
  std::deque<Task> globalReady_;
  int globalBusy_ = 0;
  uint64_t wakeGeneration_ = 0;  // bumped by every post, finished global task and stop
  std::priority_queue<Entry, std::vector<Entry>, Later> timers_;
  uint64_t nextSeq_ = 0;
  Duration virtualNow_{0};
  bool stopRequested_ = false;
  bool shutdown_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
