/*
 * Gives delegates their defaults: a navigation is allowed at once, within the call, and a failed
 * load is ignored.
 */
#include "platform/web/NavigationDelegate.h"

namespace platform::web {

void NavigationDelegate::decidePolicyForNavigationAction(WebView&, const NavigationAction&,
                                                         DecisionHandler decisionHandler) {
  decisionHandler(NavigationActionPolicy::Allow);
}

void NavigationDelegate::didFailProvisionalNavigation(WebView&, const Error&) {}

}  // namespace platform::web
