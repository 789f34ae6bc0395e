#pragma once

#include <functional>
#include <string>

// How a portal page or a game hands an address to another application.
namespace QVAppOpener {

// Asks the system to open `url`; `complete` (when given) hears whether an application took it. An address
// that may not leave the client (one that reaches local files or runs script, or that is no address) is not
// handed over, and `complete` hears false.
void openURL(const std::string& url, std::function<void(bool)> complete);

}  // namespace QVAppOpener
