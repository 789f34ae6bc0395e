#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Window;

// Where a finger's touch goes, for the headless driver and the desktop renderer alike. A touch reaches a view
// only when it and its ancestors are shown and take touches, a control is enabled, no view overlay is shown
// above it, its screen is the frontmost one of the window, and no spinner mask covers the window. A tap on a
// text field makes it the first responder; on another control it sends touch-up-inside; elsewhere it goes to
// the first tap recognizer up the tree that accepts it. Every tap first tells the keyboard manager.
class TouchDispatcher {
 public:
  static std::optional<std::string> whyUntouchable(const View& view);
  // A tap at `location` in the view's coordinates.
  static Status tap(const std::shared_ptr<View>& view, Point location);
  // A tap at a point of the window, on whatever is there.
  static Status tapAt(const std::shared_ptr<Window>& window, Point point);
  // A drag from `start` (window coordinates) by `translation`, ending with `velocity`, given to the first
  // pan recognizer up the tree from the touched view that accepts it.
  static Status pan(const std::shared_ptr<Window>& window, Point start, Point translation, Point velocity);
};

}  // namespace platform::ui
