/*
 * Reduces a control's flags to one state and passes events to the actions registered for them.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform::ui {

// Several flags can be on at once and the first match wins: a disabled, selected control reports
// Disabled.
ControlState Control::state() const {
  if (!enabled_) return ControlState::Disabled;
  if (highlighted_) return ControlState::Highlighted;
  if (selected_) return ControlState::Selected;
  return ControlState::Normal;
}

void Control::addAction(ControlEvent event, Action action) {
  // Empty actions are dropped here, so sendActions can call each stored one without a check.
  if (action) actions_.emplace_back(event, std::move(action));
}

size_t Control::actionCount(ControlEvent event) const {
  return std::count_if(actions_.begin(), actions_.end(), [event](const auto& a) { return a.first == event; });
}

void Control::sendActions(ControlEvent event) {
  // Keeps the control alive until the loop ends, since later actions still receive *this.
  auto keep = sharedAs<Control>();
  // A copy: an action may add or remove actions, or release the screen that owns this control.
  const auto actions = actions_;
  for (const auto& [e, action] : actions) {
    if (e == event) action(*this);
  }
}

void Control::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  if (!enabled_) out.emplace_back("enabled", "false");
  if (selected_) out.emplace_back("selected", "true");
}

}  // namespace platform::ui
