#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace platform {

// Called once per task, on the session's callback thread: the body and the response, or an error.
using DataTaskCompletion = std::function<void(std::string data, std::optional<HTTPURLResponse> response,
                                              std::optional<Error> error)>;

// One transfer of a session. It starts suspended; resume() sends it. Whatever happens (an answer, an error,
// cancel(), the session going away) its completion runs exactly once.
class URLSessionDataTask : public std::enable_shared_from_this<URLSessionDataTask> {
 public:
  enum class State { Suspended, Running, Completed };

  URLSessionDataTask(uint64_t identifier, URLRequest request, DataTaskCompletion completion);
  virtual ~URLSessionDataTask() = default;
  URLSessionDataTask(const URLSessionDataTask&) = delete;
  URLSessionDataTask& operator=(const URLSessionDataTask&) = delete;

  const URLRequest& originalRequest() const { return request_; }
  uint64_t taskIdentifier() const { return identifier_; }
  State state() const { return state_; }

  // Starts a suspended task; later calls do nothing.
  virtual void resume() = 0;
  // Ends the task with the cancelled error unless it has already completed.
  virtual void cancel() = 0;

 protected:
  // Suspended -> Running; false when the task was not suspended.
  bool markRunning();
  // Marks the task completed and hands out its completion; only the first caller gets a non-empty one.
  DataTaskCompletion finish();

 private:
  const uint64_t identifier_;
  const URLRequest request_;
  std::atomic<State> state_{State::Suspended};
  std::mutex mutex_;
  DataTaskCompletion completion_;
};

Error cancelledURLError(const std::string& url);

}  // namespace platform
