/*
 * Finds a header by scanning the list in its stored order, and gives nullopt when no name matches.
 */
#include "platform/net/HTTPURLResponse.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<std::string> HTTPURLResponse::valueForHTTPHeaderField(std::string_view name) const {
  auto same = [&](const std::string& candidate) {
    return std::ranges::equal(candidate, name, [](char a, char b) {
      // The casts matter because std::tolower is undefined for negative char values.
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  for (const auto& [key, value] : headers) {
    if (same(key)) return value;
  }
  return std::nullopt;
}

}  // namespace platform
