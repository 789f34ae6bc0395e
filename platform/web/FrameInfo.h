#pragma once

#include <string>

namespace platform::web {

// The frame a navigation targets or a script message came from.
struct FrameInfo {
  bool isMainFrame = true;
  std::string url;   // the frame's document address
  std::string host;  // the host of the frame's origin; empty for "about:blank" and the like
};

}  // namespace platform::web
