#pragma once

#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// The main screen, as the device profile describes it.
class Screen {
 public:
  static Rect mainBounds() {
    const auto p = DeviceProfile::current();
    return Rect(0, 0, p.screenWidth, p.screenHeight);
  }
};

}  // namespace platform::ui
