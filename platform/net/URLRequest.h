#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a request may use stored answers. The session keeps no HTTP cache of its own, so every policy loads
// from the network; the value travels with the request for the layers above.
enum class URLRequestCachePolicy : int {
  UseProtocolCachePolicy = 0,
  ReloadIgnoringLocalCacheData = 1,
};

inline constexpr std::chrono::milliseconds kDefaultURLRequestTimeout{60'000};

// One HTTP request as the session sends it. The address must be absolute http or https.
struct URLRequest {
  std::string url;
  std::string httpMethod = "GET";
  std::string httpBody;
  // In the order they are sent; a later value of the same name is sent as well.
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds timeoutInterval = kDefaultURLRequestTimeout;
  URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
  // Whether the session follows a redirect itself; without, the redirect is the answer.
  bool followsRedirects = true;
  // The longest answer body the caller takes (after decompression); a longer one fails the request with
  // url_error::kDataLengthExceedsMaximum. Without it any length is taken.
  std::optional<size_t> maximumResponseLength;

  void setValueForHTTPHeaderField(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
};

}  // namespace platform
