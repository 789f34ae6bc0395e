#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "platform/net/URLSessionDataTask.h"

// The client's request layer. Every API action goes through POSTWithHeaderURL; the rest wraps the request
// layer's reachability, GET and cached POST.
class VNKHTTPSessionManager {
 public:
  using Success = std::function<void(const nlohmann::json& responseObject)>;
  using Failure = std::function<void(const platform::Error& error)>;
  using ResponseCache = std::function<void(const nlohmann::json& responseCache)>;

  inline static constexpr std::chrono::seconds kTimeout{15};
  // Real answers are a few kilobytes; a longer one fails the post as a transport failure.
  inline static constexpr size_t kMaximumAnswerLength = 4 * 1024 * 1024;
  inline static constexpr const char* kEmptyAnswerToast = "参数有误,服务器返回为空";

  // Adds the common fields to `body` (in place), enciphers its JSON and posts
  // "<KHostQV>?<headerURL>&osType=ios&params=<enciphered>" with that same text as the body. The blocks run
  // on the URL session's callback thread: exactly one of them, except that without a success block the
  // answer is not read at all.
  static std::shared_ptr<platform::URLSessionDataTask> POSTWithHeaderURL(const std::string& headerURL,
                                                                         nlohmann::json& body,
                                                                         Success success, Failure failure);

  // Installs the process's network-status handler (0 unknown, 1 not reachable, 2 cellular, 3 Wi-Fi), called
  // on the main queue. Only the first call installs one.
  static void networkStatusWithBlock(std::function<void(int status)> block);
  static bool isNetwork();
  // Cancels the GET and cached POST tasks; API posts are not affected.
  static void cancelAllRequest();

  static std::shared_ptr<platform::URLSessionDataTask> GETWithParameters(nlohmann::json& parameters,
                                                                         Success success, Failure failure);
  static std::shared_ptr<platform::URLSessionDataTask> GETWithParameters(nlohmann::json& parameters,
                                                                         ResponseCache responseCache,
                                                                         Success success, Failure failure);
  // A form POST of the parameters to "<KHostQV>?<headerURL>".
  static std::shared_ptr<platform::URLSessionDataTask> POSTWithHeaderURL(const std::string& headerURL,
                                                                         nlohmann::json& parameters,
                                                                         ResponseCache responseCache,
                                                                         Success success, Failure failure);

  // The text of a debug line for a request: "k=v&..." pairs, behind "<KHostQV>?" for type 0, alone for
  // type 1, percent-escaped; the empty text for other types.
  static std::string sendURLLogWithRequestType(int type, const nlohmann::json& parameters,
                                               const std::string& headerStr);
};

inline constexpr const char* kJSONReadingErrorDomain = "NSCocoaErrorDomain";
inline constexpr int kJSONReadingErrorCode = 3840;
