#pragma once

#include <glib.h>

#include <string>

#include "platform/foundation/Error.h"

namespace platform::desktop {

// A WebKitGTK load error (GIO, resolver, TLS, WebKit network or policy) as the URL-loading error callers
// compare against: no network and an unresolvable host are url_error::kNotConnectedToInternet.
Error urlErrorFromLoadError(const GError* error, const std::string& failingAddress);

}  // namespace platform::desktop
