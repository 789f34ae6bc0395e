#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/URLRequest.h"

namespace platform::web {

// A GET request for the address with the default timeout and cache policy.
URLRequest requestWithURL(std::string url);

// The first value of a header field of the request; names compare without regard to case.
std::optional<std::string> valueForHTTPHeaderField(const URLRequest& request, std::string_view field);

}  // namespace platform::web
