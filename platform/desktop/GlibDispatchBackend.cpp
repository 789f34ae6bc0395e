/*
 * Runs tasks and timers on GLib's default main context and on a pool of worker threads. Main tasks
 * wait in a queue that a wake source drains; global ones go to the workers. A timer's GLib source
 * looks its entry up in timers_ by number at each firing, so a missing entry ends it. One mutex
 * guards this state and is released before a task runs, so that tasks can post and schedule. The
 * backend must be made on the main thread, whose id it records.
 */
#include "platform/desktop/GlibDispatchBackend.h"

#include <algorithm>
#include <chrono>

namespace platform::desktop {
namespace {

guint milliseconds(Duration duration) {
  // Rounds up, so that a timer is not due early: 1.2 ms becomes 2, while zero and negative delays
  // become 0.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  return ms <= 0 ? 0 : static_cast<guint>(ms);
}

// A timer's GLib source carries its backend and its number; it is made and fired on the main thread only.
struct TimerSource {
  GlibDispatchBackend* backend;
  uint64_t id;
};

}  // namespace

GlibDispatchBackend::GlibDispatchBackend(int globalThreads)
    : mainThread_(std::this_thread::get_id()), context_(g_main_context_ref(g_main_context_default())) {
  for (int i = 0; i < std::max(1, globalThreads); ++i) workers_.emplace_back([this] { worker(); });
}

GlibDispatchBackend::~GlibDispatchBackend() {
  uninstallDispatchBackend(this);
  {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  globalWake_.notify_all();
  // Workers leave only once the global queue is empty, so tasks already accepted still run, while
  // post() drops new global ones. The sources are gathered after the join, as a last task may
  // still post to main; destroying them keeps GLib from calling into a dead backend.
  for (auto& thread : workers_) thread.join();
  std::vector<guint> sources;
  {
    std::lock_guard lock(mutex_);
    if (wakeSource_) sources.push_back(wakeSource_);
    for (const auto& [id, timer] : timers_) {
      if (timer.source) sources.push_back(timer.source);
    }
  }
  for (guint id : sources) {
    if (GSource* source = g_main_context_find_source_by_id(context_, id)) g_source_destroy(source);
  }
  g_main_context_unref(context_);
}

void GlibDispatchBackend::install() {
  installDispatchBackend(this);
}

void GlibDispatchBackend::post(QueueId queue, Task task) {
  std::lock_guard lock(mutex_);
  if (queue == QueueId::Global) {
    if (shutdown_) return;
    globalReady_.push_back(std::move(task));
    globalWake_.notify_one();
    return;
  }
  mainReady_.push_back(std::move(task));
  wakeMainLocked();
}

void GlibDispatchBackend::wakeMainLocked() {
  // Expects mutex_ to be held. One pending source serves any number of queued tasks.
  if (wakeSource_) return;
  GSource* source = g_idle_source_new();
  // At the usual idle priority, tasks would wait behind all default-priority events.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer self) -> gboolean {
        static_cast<GlibDispatchBackend*>(self)->runMainTasks();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  wakeSource_ = g_source_attach(source, context_);
  g_source_unref(source);
}

void GlibDispatchBackend::runMainTasks() {
  size_t round = 0;
  {
    std::lock_guard lock(mutex_);
    // Cleared before a task runs, so that a later post attaches a fresh source; this one goes when
    // its callback returns.
    wakeSource_ = 0;
    round = mainReady_.size();
  }
  // Tasks posted while these run wait for the next turn of the loop, after what is ready now. The ready ones
  // stay in the queue until they run, so that a task waiting in a nested loop lets the others run meanwhile.
  for (size_t i = 0; i < round; ++i) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (mainReady_.empty()) return;
      task = std::move(mainReady_.front());
      mainReady_.pop_front();
      // With three tasks ready, this source lets a nested loop inside the first run the other two;
      // the outer loop then finds the queue empty and returns.
      if (!mainReady_.empty()) wakeMainLocked();
    }
    task();
  }
}

Timer GlibDispatchBackend::schedule(QueueId queue, Duration delay, std::optional<Duration> repeat,
                                    Task task) {
  auto state = std::make_shared<detail::TimerState>();
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = ++nextTimer_;
    timers_.emplace(id, TimerEntry{queue, delay, repeat, std::make_shared<Task>(std::move(task)), state});
  }
  if (isMainThread()) {
    startTimer(id);
  } else {
    // For a timer scheduled on another thread, the delay counts from when this task runs.
    post(QueueId::Main, [this, id] { startTimer(id); });
  }
  return Timer(state);
}

void GlibDispatchBackend::startTimer(uint64_t id) {
  Duration delay;
  {
    std::lock_guard lock(mutex_);
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    delay = it->second.delay;
  }
  GSource* source = g_timeout_source_new(milliseconds(delay));
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        const auto* timer = static_cast<TimerSource*>(data);
        return timer->backend->fireTimer(timer->id) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      new TimerSource{this, id}, [](gpointer data) { delete static_cast<TimerSource*>(data); });
  const guint sourceId = g_source_attach(source, context_);
  g_source_unref(source);
  std::lock_guard lock(mutex_);
  if (auto it = timers_.find(id); it != timers_.end()) it->second.source = sourceId;
}

bool GlibDispatchBackend::fireTimer(uint64_t id) {
  TimerEntry timer;
  {
    std::lock_guard lock(mutex_);
    const auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    // The copy shares the callable, which thus outlives an entry erased below.
    timer = it->second;
    const bool again = timer.repeat && !timer.state->cancelled;
    if (!again) timers_.erase(it);
  }
  if (timer.state->cancelled) return false;
  if (timer.queue == QueueId::Main) {
    (*timer.task)();
  } else {
    post(QueueId::Global, [task = timer.task, state = timer.state] {
      // Looked at again, as the timer may be cancelled while the task waits for a worker.
      if (!state->cancelled) (*task)();
    });
  }
  if (!timer.repeat) return false;
  // The first delay is over: from now on the timer fires every `repeat`.
  if (timer.repeat != timer.delay) {
    {
      std::lock_guard lock(mutex_);
      if (auto it = timers_.find(id); it != timers_.end()) it->second.delay = *timer.repeat;
    }
    startTimer(id);
    return false;
  }
  std::lock_guard lock(mutex_);
  const auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  // Catches a cancel made during the run, for instance by the task itself.
  if (it->second.state->cancelled) {
    timers_.erase(it);
    return false;
  }
  return true;
}

void GlibDispatchBackend::worker() {
  std::unique_lock lock(mutex_);
  while (true) {
    globalWake_.wait(lock, [this] { return shutdown_ || !globalReady_.empty(); });
    if (globalReady_.empty()) return;
    Task task = std::move(globalReady_.front());
    globalReady_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

bool GlibDispatchBackend::isMainThread() const {
  return std::this_thread::get_id() == mainThread_;
}

bool GlibDispatchBackend::runMainUntil(const std::function<bool()>& done, Duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Other main tasks and timers run inside this loop. A condition that already holds returns true
  // even with a zero limit.
  while (!done()) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= Duration::zero()) return done();
    // Wakes at least every 10 ms to look at the clock, as nothing may be due before the limit.
    GSource* tick = g_timeout_source_new(std::min<guint>(10, milliseconds(left)));
    g_source_set_callback(
        tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(tick, context_);
    g_main_context_iteration(context_, TRUE);
    // Another source may have ended the iteration first, leaving the tick attached.
    g_source_destroy(tick);
    g_source_unref(tick);
  }
  return true;
}

}  // namespace platform::desktop
