#pragma once

#include "platform/foundation/Error.h"
#include "platform/web/DecisionHandler.h"
#include "platform/web/NavigationAction.h"

namespace platform::web {

class WebView;

// Hears a web view's navigations, on the main thread. A web view holds its delegate weakly, and keeps it
// alive while one of these calls runs.
class NavigationDelegate {
 public:
  virtual ~NavigationDelegate() = default;
  // Must call the handler exactly once, now or later. The default allows.
  virtual void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& navigationAction,
                                               DecisionHandler decisionHandler);
  // A load failed before its document committed (offline is url_error::kNotConnectedToInternet).
  virtual void didFailProvisionalNavigation(WebView& webView, const Error& error);
};

}  // namespace platform::web
