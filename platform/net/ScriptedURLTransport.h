#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/SerialQueue.h"
#include "platform/net/URLTransport.h"

namespace platform {

// What a scripted transport answers a request with: a transport error, or a body with a status.
struct ScriptedReply {
  std::string data;
  int statusCode = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<Error> error;

  static ScriptedReply body(std::string data, int statusCode = 200);
  static ScriptedReply failure(int urlErrorCode);
};

// A transport for tests: it records every request it is asked to send and answers when the test says so,
// on a callback thread of its own (like the real session, never on the main queue). An address the real
// session would refuse fails with the bad-URL error and is not recorded.
class ScriptedURLTransport final : public URLTransport {
 public:
  using Responder = std::function<ScriptedReply(const URLRequest&)>;

  ScriptedURLTransport();
  ~ScriptedURLTransport() override;

  std::shared_ptr<URLSessionDataTask> dataTaskWithRequest(URLRequest request,
                                                          DataTaskCompletion completion) override;

  // Every request resumed so far, in order.
  std::vector<URLRequest> requests() const;
  // Resumed tasks that have not been answered yet.
  size_t pendingCount() const;
  // Answers the oldest pending task and waits until its completion has returned; false when none is pending.
  bool respond(ScriptedReply reply);
  // From now on every task is answered as soon as it is resumed, with what the responder returns.
  void setResponder(Responder responder);
  bool isCallbackThread() const;

  class Task;

 private:
  friend class Task;
  void resumed(const std::shared_ptr<Task>& task);
  void answer(const std::shared_ptr<Task>& task, ScriptedReply reply);

  mutable std::mutex mutex_;
  std::vector<URLRequest> requests_;
  std::deque<std::shared_ptr<Task>> pending_;
  Responder responder_;
  uint64_t nextIdentifier_ = 1;
  SerialQueue callbacks_{"qv-script-cb"};
};

}  // namespace platform
