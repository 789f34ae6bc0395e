/*
 * Parses the address and checks its scheme against a short refusal list; another scheme, such as
 * "mailto", passes. Text that does not parse is refused before that.
 */
#include "platform/web/SystemOpenerPolicy.h"

#include <array>

#include "platform/web/URL.h"

namespace platform::web {

bool mayHandToSystemOpener(std::string_view address) {
  static constexpr std::array<std::string_view, 5> kRefused = {"file", "data", "javascript", "blob",
                                                               "filesystem"};
  const auto url = URL::fromString(address);
  if (!url) return false;
  for (auto scheme : kRefused) {
    if (equalsIgnoringCase(url->scheme(), scheme)) return false;
  }
  return true;
}

}  // namespace platform::web
