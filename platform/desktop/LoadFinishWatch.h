#pragma once

#include <webkit2/webkit2.h>

#include <functional>

namespace platform::desktop {

// Calls `finished` once, on the main thread, when a load of the view's main resource has finished with no
// failure; a load that failed is passed over and the next one is watched. Nothing is called if the view goes
// first.
void watchLoadFinish(WebKitWebView* view, std::function<void()> finished);

}  // namespace platform::desktop
