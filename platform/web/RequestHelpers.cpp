/*
 * Builds plain requests and reads their headers. The address is moved in without being parsed, so
 * malformed text is not rejected here.
 */
#include "platform/web/RequestHelpers.h"

#include "platform/web/URL.h"

namespace platform::web {

URLRequest requestWithURL(std::string url) {
  URLRequest request;
  request.url = std::move(url);
  return request;
}

std::optional<std::string> valueForHTTPHeaderField(const URLRequest& request, std::string_view field) {
  for (const auto& [name, value] : request.headers) {
    if (equalsIgnoringCase(name, field)) return value;
  }
  return std::nullopt;
}

}  // namespace platform::web
