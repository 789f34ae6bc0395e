/*
 * Compares whole hosts; an address that does not parse, or has no host, such as "about:blank",
 * matches nothing.
 */
#include "platform/web/SameHost.h"

namespace platform::web {

bool isSameHost(std::string_view host, std::string_view otherHost) {
  return !host.empty() && equalsIgnoringCase(host, otherHost);
}

bool isAddressOnHost(std::string_view address, std::string_view host) {
  const auto url = URL::fromString(address);
  return url && isSameHost(url->host(), host);
}

}  // namespace platform::web
