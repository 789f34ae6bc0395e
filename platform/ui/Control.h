#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

enum class ControlEvent {
  TouchUpInside,
  ValueChanged,
  EditingDidBegin,
  EditingChanged,
  EditingDidEnd,
  EditingDidEndOnExit
};

// The states a control's looks are set for. Highlighted and selected fall back to normal.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

// A view that sends actions for events. An action is a callback given the sending control; one that
// reaches a screen captures it weakly.
class Control : public View {
 public:
  using Action = std::function<void(Control&)>;

  using View::View;
  std::string className() const override { return "Control"; }

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool on) { selected_ = on; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool on) { highlighted_ = on; }
  ControlState state() const;

  void addAction(ControlEvent event, Action action);
  void removeAllActions() { actions_.clear(); }
  size_t actionCount(ControlEvent event) const;
  // Runs the actions of the event in the order they were added.
  void sendActions(ControlEvent event);

  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  std::vector<std::pair<ControlEvent, Action>> actions_;
};

}  // namespace platform::ui
