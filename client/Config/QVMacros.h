#pragma once

#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

// A phone with a home indicator: phone idiom, system 11 or later, and a bottom safe-area inset of the
// application delegate's window above 0. Asked afresh at every call; no window means no.
inline bool isIPhoneXSeries() {
  const auto device = platform::DeviceProfile::current();
  if (device.idiom != platform::Idiom::Phone) return false;
  if (device.systemMajorVersion() < 11) return false;
  auto window = platform::ui::Application::shared().delegateWindow();
  return window && window->safeAreaInsets().bottom > 0;
}
