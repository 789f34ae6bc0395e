#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform::ui {

void ScrollView::setContentOffset(Point p) {
  const double maxX = std::max(-inset_.left, contentSize_.width + inset_.right - frame().width());
  const double maxY = std::max(-inset_.top, contentSize_.height + inset_.bottom - frame().height());
  const Point clamped{std::clamp(p.x, -inset_.left, maxX), std::clamp(p.y, -inset_.top, maxY)};
  setBounds(Rect(clamped, frame().size));
}

}  // namespace platform::ui
