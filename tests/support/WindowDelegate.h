#pragma once

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

// An application delegate that only hands out the window the test gives it.
class WindowDelegate : public platform::ui::ApplicationDelegate {
 public:
  std::shared_ptr<platform::ui::Window> window() const override { return window_; }
  std::shared_ptr<platform::ui::Window> window_;
};
