/*
 * Answers requests from a script instead of the network. A resumed task with a usable address is
 * recorded, then either answered at once by the responder or parked in a queue until respond() or
 * cancel() reaches it. Every outcome ends in answer(), where claiming the completion picks a
 * single winner and the callback is posted to the serial queue. One mutex guards the shared lists
 * and is released before a responder or completion runs.
 */
#include "platform/net/ScriptedURLTransport.h"

#include <algorithm>

#include "platform/net/URLErrors.h"
#include "platform/net/URLSession.h"

namespace platform {

ScriptedReply ScriptedReply::body(std::string data, int statusCode) {
  ScriptedReply reply;
  reply.data = std::move(data);
  reply.statusCode = statusCode;
  return reply;
}

ScriptedReply ScriptedReply::failure(int urlErrorCode) {
  ScriptedReply reply;
  reply.error = makeURLError(urlErrorCode, {});
  return reply;
}

class ScriptedURLTransport::Task final : public URLSessionDataTask {
 public:
  Task(uint64_t identifier, URLRequest request, DataTaskCompletion completion, ScriptedURLTransport* owner)
      : URLSessionDataTask(identifier, std::move(request), std::move(completion)), owner_(owner) {}

  void resume() override {
    if (markRunning()) owner_->resumed(std::static_pointer_cast<Task>(shared_from_this()));
  }

  void cancel() override {
    ScriptedReply reply;
    reply.error = cancelledURLError(originalRequest().url);
    owner_->answer(std::static_pointer_cast<Task>(shared_from_this()), std::move(reply));
  }

  DataTaskCompletion claim() { return finish(); }

 private:
  // Not owning: resume() and cancel() go through this pointer, so the transport must outlive those
  // calls.
  ScriptedURLTransport* owner_;
};

ScriptedURLTransport::ScriptedURLTransport() = default;

// Takes the queue out under the lock and cancels outside it, because cancel() reaches answer(),
// which locks the same mutex. The cancellations still get delivered: callbacks_ is the last
// member, so it is destroyed first and runs what it holds.
ScriptedURLTransport::~ScriptedURLTransport() {
  std::deque<std::shared_ptr<Task>> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(pending_);
  }
  for (auto& task : left) task->cancel();
}

std::shared_ptr<URLSessionDataTask> ScriptedURLTransport::dataTaskWithRequest(URLRequest request,
                                                                              DataTaskCompletion completion) {
  std::lock_guard lock(mutex_);
  return std::make_shared<Task>(nextIdentifier_++, std::move(request), std::move(completion), this);
}

void ScriptedURLTransport::resumed(const std::shared_ptr<Task>& task) {
  // Like the real session: an address that cannot be sent fails without going out.
  if (!isValidHTTPURL(task->originalRequest().url)) {
    answer(task, ScriptedReply::failure(url_error::kBadURL));
    return;
  }
  Responder responder;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(task->originalRequest());
    // Copied so that it runs without the lock; a responder may then call requests() or
    // setResponder() itself.
    responder = responder_;
    if (!responder) pending_.push_back(task);
  }
  if (responder) answer(task, responder(task->originalRequest()));
}

void ScriptedURLTransport::answer(const std::shared_ptr<Task>& task, ScriptedReply reply) {
  {
    std::lock_guard lock(mutex_);
    std::erase(pending_, task);
  }
  auto done = task->claim();
  if (!done) return;
  const auto& limit = task->originalRequest().maximumResponseLength;
  // The limit is inclusive: with a limit of 10, a body of 10 bytes passes and one of 11 is
  // replaced by an error.
  if (!reply.error && limit && reply.data.size() > *limit) {
    reply = ScriptedReply::failure(url_error::kDataLengthExceedsMaximum);
  }
  std::optional<HTTPURLResponse> response;
  if (!reply.error) {
    response = HTTPURLResponse{task->originalRequest().url, reply.statusCode, std::move(reply.headers)};
  } else {
    // failure() does not know the address, so it is filled in here, where the task is at hand.
    reply.error->userInfo["NSErrorFailingURLStringKey"] = task->originalRequest().url;
  }
  callbacks_.async([done = std::move(done), data = std::move(reply.data), response = std::move(response),
                    error = std::move(reply.error)]() mutable {
    done(std::move(data), std::move(response), std::move(error));
  });
}

std::vector<URLRequest> ScriptedURLTransport::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t ScriptedURLTransport::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

bool ScriptedURLTransport::respond(ScriptedReply reply) {
  std::shared_ptr<Task> task;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    // Stays in the queue for now; answer() removes it, as it does for a cancelled task.
    task = pending_.front();
  }
  answer(task, std::move(reply));
  // Everything queued so far, this completion included, has run once this returns.
  callbacks_.sync([] {});
  return true;
}

void ScriptedURLTransport::setResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

bool ScriptedURLTransport::isCallbackThread() const {
  return callbacks_.isCurrent();
}

}  // namespace platform
