#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/ResponseCache.h"
#include "platform/net/URLTransport.h"

namespace platform {

// A small HTTP request layer over the shared transport: GET and form POST with parameters, answers read as
// JSON, an optional response cache, and cancelling of the tasks it started. Its blocks run on the
// transport's callback thread, except the cache block, which runs on the caller's thread before the
// request is sent.
class HTTPRequestManager {
 public:
  using Success = std::function<void(const nlohmann::json& response)>;
  using Failure = std::function<void(const Error& error)>;
  using CacheBlock = std::function<void(const nlohmann::json& cached)>;

  explicit HTTPRequestManager(std::shared_ptr<ResponseCache> cache);

  static HTTPRequestManager& shared();
  static void setShared(std::shared_ptr<HTTPRequestManager> manager);

  // With a cache block, a stored answer of the same request goes to it first, and a new answer is stored.
  std::shared_ptr<URLSessionDataTask> GET(const std::string& url, const nlohmann::json& parameters,
                                          CacheBlock cache, Success success, Failure failure);
  std::shared_ptr<URLSessionDataTask> POST(const std::string& url, const nlohmann::json& parameters,
                                           CacheBlock cache, Success success, Failure failure);
  void cancelAllRequests();

  // "a=1&b=x%20y": the parameters in key order, each part percent-escaped.
  static std::string formEncode(const nlohmann::json& parameters);

 private:
  std::shared_ptr<URLSessionDataTask> send(const std::string& method, const std::string& url,
                                           const nlohmann::json& parameters, CacheBlock cache,
                                           Success success, Failure failure);

  std::shared_ptr<ResponseCache> cache_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<URLSessionDataTask>> tasks_;
};

}  // namespace platform
