#pragma once

#include <string>

#include "platform/foundation/Error.h"

// Whether something takes connections at the host and port of an http(s) address, tried once with a short
// time limit: the tour says at once that the portal is not there rather than waiting for each page.
platform::Status probePortal(const std::string& address);
