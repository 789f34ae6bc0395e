#pragma once

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowHud.h"

// How a headless UI test starts: `loop` as the main queue, the standard phone's screen, and an application
// and a HUD with nothing left from an earlier test.
inline void startFreshUi(platform::EventLoop& loop) {
  loop.install();
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
  platform::ui::Application::shared().reset();
  platform::ui::WindowHud::shared().reset();
}
