#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/web/FrameInfo.h"

namespace platform::web {

// What a page posts with window.webkit.messageHandlers.<name>.postMessage(body).
struct ScriptMessage {
  std::string name;
  nlohmann::json body;
  FrameInfo frameInfo;
};

}  // namespace platform::web
