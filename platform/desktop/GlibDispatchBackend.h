#pragma once

#include <glib.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform::desktop {

// Runs the queues on GLib: the main queue on the default main context (the GTK main loop) of the thread
// that made it, timers as GLib timeouts on that context, the global queue on a pool of threads of its own.
// Work crosses threads only through this backend's own lock, never through GLib's, so what a task captures
// is published before it runs. The main context must be iterated (gtk_main, g_main_loop_run) for main-queue
// work and timers to run.
class GlibDispatchBackend final : public DispatchBackend {
 public:
  explicit GlibDispatchBackend(int globalThreads = 4);
  // Uninstalls itself, lets the global tasks already queued finish and drops main-queue work and timers not
  // yet run. Main thread only.
  ~GlibDispatchBackend() override;
  GlibDispatchBackend(const GlibDispatchBackend&) = delete;
  GlibDispatchBackend& operator=(const GlibDispatchBackend&) = delete;

  void install();

  void post(QueueId queue, Task task) override;
  Timer schedule(QueueId queue, Duration delay, std::optional<Duration> repeat, Task task) override;
  bool isMainThread() const override;
  // Iterates the main context, nested, until done() holds or `limit` has passed.
  bool runMainUntil(const std::function<bool()>& done, Duration limit) override;

 private:
  struct TimerEntry {
    QueueId queue;
    Duration delay;
    std::optional<Duration> repeat;
    std::shared_ptr<Task> task;
    std::shared_ptr<detail::TimerState> state;
    guint source = 0;
  };

  void wakeMainLocked();
  void runMainTasks();
  void startTimer(uint64_t id);
  bool fireTimer(uint64_t id);
  void worker();

  const std::thread::id mainThread_;
  GMainContext* context_;

  std::mutex mutex_;
  std::deque<Task> mainReady_;
  guint wakeSource_ = 0;
  std::map<uint64_t, TimerEntry> timers_;
  uint64_t nextTimer_ = 0;
  std::deque<Task> globalReady_;
  std::condition_variable globalWake_;
  bool shutdown_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform::desktop
