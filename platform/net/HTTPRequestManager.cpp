/*
 * Builds a request from a URL and JSON parameters, runs it as a transport task and reports through
 * the caller's blocks. GET and POST both go through send, which offers a stored answer first,
 * creates the task, lists it in tasks_ and only then resumes it. The completion block narrows the
 * outcome step by step (transport error, status, JSON) and ends in either failure or success.
 * tasks_ holds weak references under mutex_, so the list lets cancelAllRequests find tasks without
 * keeping them alive.
 */
#include "platform/net/HTTPRequestManager.h"

#include <vector>

#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/net/URLErrors.h"

namespace platform {
namespace {

struct SharedManager {
  std::mutex mutex;
  std::shared_ptr<HTTPRequestManager> manager;
};

// The holder is allocated once and never freed, so code that runs during process exit can still
// lock its mutex.
SharedManager& sharedHolder() {
  static auto* holder = new SharedManager;
  return *holder;
}

// Strings are taken without JSON quotes; other values use their JSON text, so 5 gives 5, true
// gives true and [1,2] gives [1,2].
std::string textOf(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

HTTPRequestManager::HTTPRequestManager(std::shared_ptr<ResponseCache> cache) : cache_(std::move(cache)) {}

HTTPRequestManager& HTTPRequestManager::shared() {
  auto& holder = sharedHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.manager) {
    holder.manager =
        std::make_shared<HTTPRequestManager>(std::make_shared<ResponseCache>(ResponseCache::defaultFile()));
  }
  return *holder.manager;
}

void HTTPRequestManager::setShared(std::shared_ptr<HTTPRequestManager> manager) {
  auto& holder = sharedHolder();
  std::lock_guard lock(holder.mutex);
  // Passing null empties the holder, and the next shared() call then builds the default manager
  // again.
  holder.manager = std::move(manager);
}

std::string HTTPRequestManager::formEncode(const nlohmann::json& parameters) {
  std::string out;
  // Parameters that are null or an array count as none, which leaves a GET address unchanged and a
  // POST body empty.
  if (!parameters.is_object()) return out;
  for (const auto& [key, value] : parameters.items()) {
    if (!out.empty()) out.push_back('&');
    out += percentEscapeAll(key) + "=" + percentEscapeAll(textOf(value));
  }
  return out;
}

std::shared_ptr<URLSessionDataTask> HTTPRequestManager::GET(const std::string& url,
                                                            const nlohmann::json& parameters,
                                                            CacheBlock cache, Success success,
                                                            Failure failure) {
  return send("GET", url, parameters, std::move(cache), std::move(success), std::move(failure));
}

std::shared_ptr<URLSessionDataTask> HTTPRequestManager::POST(const std::string& url,
                                                             const nlohmann::json& parameters,
                                                             CacheBlock cache, Success success,
                                                             Failure failure) {
  return send("POST", url, parameters, std::move(cache), std::move(success), std::move(failure));
}

std::shared_ptr<URLSessionDataTask> HTTPRequestManager::send(const std::string& method,
                                                             const std::string& url,
                                                             const nlohmann::json& parameters,
                                                             CacheBlock cache, Success success,
                                                             Failure failure) {
  URLRequest request;
  request.httpMethod = method;
  const std::string form = formEncode(parameters);
  if (method == "GET") {
    // An address that already has a query is extended: "list?x=1" with {"a":2} becomes
    // "list?x=1&a=2", while "list" becomes "list?a=2".
    request.url = form.empty() ? url : url + (url.find('?') == std::string::npos ? "?" : "&") + form;
  } else {
    request.url = url;
    request.httpBody = form;
    request.setValueForHTTPHeaderField("Content-Type", "application/x-www-form-urlencoded");
  }
  std::string cacheKey;
  if (cache && cache_) {
    cacheKey = ResponseCache::keyFor(method, url, parameters);
    // A hit does not replace the request: it is still sent, so both the cache block and the
    // success block may run for one call.
    if (auto stored = cache_->cachedResponse(cacheKey)) cache(*stored);
  }
  const bool storeAnswer = cache && cache_;
  auto task = URLTransport::shared()->dataTaskWithRequest(
      std::move(request),
      [cacheStore = cache_, cacheKey, storeAnswer, success = std::move(success),
       failure = std::move(failure)](std::string data, std::optional<HTTPURLResponse> response,
                                     std::optional<Error> error) {
        // The transport reports a 404 as a finished transfer, so statuses outside 200 to 299 are
        // turned into errors here, before the body is parsed.
        if (!error && response && (response->statusCode < 200 || response->statusCode > 299)) {
          error = makeURLError(url_error::kBadServerResponse, response->url);
        }
        nlohmann::json parsed;
        if (!error) {
          parsed = parseBoundedJson(data);
          // A bare value such as 42 is valid JSON but is refused too; success blocks receive only
          // an object or an array.
          if (parsed.is_discarded() || !parsed.is_structured()) {
            error = Error::make("NSCocoaErrorDomain", 3840,
                                "The data couldn't be read because it isn't in the correct format.");
          }
        }
        if (error) {
          if (failure) failure(*error);
          return;
        }
        // Reached only after the status and format checks, so a failed request leaves the earlier
        // stored answer in place.
        if (storeAnswer) cacheStore->store(cacheKey, parsed);
        if (success) success(parsed);
      });
  {
    std::lock_guard lock(mutex_);
    // Finished and released tasks are dropped at each send, which keeps the list from growing with
    // every request made.
    std::erase_if(tasks_, [](const auto& weak) {
      auto held = weak.lock();
      return !held || held->state() == URLSessionDataTask::State::Completed;
    });
    tasks_.push_back(task);
  }
  // Resumed after listing, so a running task can already be found by cancelAllRequests.
  task->resume();
  return task;
}

void HTTPRequestManager::cancelAllRequests() {
  std::vector<std::shared_ptr<URLSessionDataTask>> running;
  {
    std::lock_guard lock(mutex_);
    for (auto& weak : tasks_) {
      if (auto task = weak.lock()) running.push_back(std::move(task));
    }
    tasks_.clear();
  }
  // Cancelled outside the lock: mutex_ is not recursive, and a block that sends a new request
  // during the cancel would need it.
  for (auto& task : running) task->cancel();
}

}  // namespace platform
