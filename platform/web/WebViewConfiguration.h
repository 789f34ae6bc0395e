#pragma once

#include <memory>

#include "platform/web/ProcessPool.h"
#include "platform/web/UserContentController.h"
#include "platform/web/WebPreferences.h"

namespace platform::web {

enum class SelectionGranularity { Dynamic, Character };

// How a web view is made; read once, when the view is made.
struct WebViewConfiguration {
  WebPreferences preferences;
  // Nothing: the engine's shared pool.
  std::shared_ptr<ProcessPool> processPool;
  std::shared_ptr<UserContentController> userContentController = std::make_shared<UserContentController>();
  SelectionGranularity selectionGranularity = SelectionGranularity::Dynamic;
};

}  // namespace platform::web
