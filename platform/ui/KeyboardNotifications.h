#pragma once

#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// Posted on the default notification centre by an on-screen keyboard as it comes up and as it goes down.
// The headless backend's keyboard (a test) posts them with postKeyboardNotification; the desktop has no
// on-screen keyboard, so nothing posts them there.
inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";

// What the notifications carry: the keyboard's frame at the end of its move, in screen coordinates, and
// the move's duration in seconds.
struct KeyboardMove {
  Rect endFrame;
  double animationDuration = 0;

  nlohmann::json userInfo() const;
  // Nothing when the user info lacks either value.
  static std::optional<KeyboardMove> fromNotification(const Notification& notification);
};

void postKeyboardNotification(const char* name, const KeyboardMove& move);

}  // namespace platform::ui
