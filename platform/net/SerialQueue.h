#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/foundation/Dispatch.h"

namespace platform {

// A background queue on one thread of its own: tasks run one at a time, in the order they were posted.
// The destructor runs what is still queued, then joins the thread.
class SerialQueue {
 public:
  explicit SerialQueue(std::string name);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void async(Task task);
  // Posts the task and waits until it has run; never call it from the queue's own thread.
  void sync(Task task);
  bool isCurrent() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::thread thread_;
  std::thread::id id_;
};

}  // namespace platform
