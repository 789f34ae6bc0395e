#pragma once

#include <string_view>

#include "platform/web/URL.h"

namespace platform::web {

// Whether two hosts are the same host: whole-text comparison, ASCII case-insensitive. An empty host is
// nobody's, and "portal.example.evil" or "evil-portal.example" is not "portal.example".
bool isSameHost(std::string_view host, std::string_view otherHost);

// Whether `address` parses as an address whose host is `host` (user information and port do not count).
bool isAddressOnHost(std::string_view address, std::string_view host);

}  // namespace platform::web
