#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The status line and headers of the last answer of a transfer (after redirects).
struct HTTPURLResponse {
  std::string url;
  int statusCode = 0;
  std::vector<std::pair<std::string, std::string>> headers;

  // Header names compare without regard to case; the first of several values is returned.
  std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const;
};

}  // namespace platform
