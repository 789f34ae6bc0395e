/*
 * Keeps a task's state, which moves only forward to Completed, and gives its completion out once.
 */
#include "platform/net/URLSessionDataTask.h"

#include "platform/net/URLErrors.h"

namespace platform {

URLSessionDataTask::URLSessionDataTask(uint64_t identifier, URLRequest request, DataTaskCompletion completion)
    : identifier_(identifier), request_(std::move(request)), completion_(std::move(completion)) {}

bool URLSessionDataTask::markRunning() {
  State expected = State::Suspended;
  // Fails unless the task is still suspended, so just one resume starts it.
  return state_.compare_exchange_strong(expected, State::Running);
}

DataTaskCompletion URLSessionDataTask::finish() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Completed) return {};
  state_ = State::Completed;
  DataTaskCompletion done = std::move(completion_);
  completion_ = nullptr;
  // A task without a completion still yields a callable, so an empty result always means already
  // completed.
  if (!done) done = [](std::string, std::optional<HTTPURLResponse>, std::optional<Error>) {};
  return done;
}

Error cancelledURLError(const std::string& url) {
  return makeURLError(url_error::kCancelled, url);
}

}  // namespace platform
