#pragma once

#include "platform/net/URLRequest.h"
#include "platform/web/FrameInfo.h"

namespace platform::web {

enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// A navigation the web view is about to follow, given to the delegate for a decision.
struct NavigationAction {
  URLRequest request;
  FrameInfo targetFrame;
  NavigationType navigationType = NavigationType::Other;
};

}  // namespace platform::web
