#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

// A row of titled sections, one of them selected, with a stripe under the selected title. Choosing another
// section sends ValueChanged.
class SegmentedControl : public Control {
 public:
  struct TextAttributes {
    std::optional<Color> color;
    std::optional<Font> font;
  };
  static constexpr int kNoSegment = -1;

  explicit SegmentedControl(std::vector<std::string> titles = {});
  std::string className() const override { return "SegmentedControl"; }

  size_t numberOfSegments() const { return titles_.size(); }
  const std::string& titleForSegment(size_t index) const { return titles_.at(index); }
  int selectedSegmentIndex() const { return selected_; }
  // Programmatic: sends no action. An index outside the sections selects none.
  void setSelectedSegmentIndex(int index);
  // The user's choice: selects and, when the section changed, sends ValueChanged.
  void selectSegment(int index);

  void setTitleTextAttributes(TextAttributes attributes, ControlState state) {
    attributes_[state] = attributes;
  }
  TextAttributes titleTextAttributes(ControlState state) const;

  const std::optional<Color>& indicatorColor() const { return indicatorColor_; }
  void setIndicatorColor(std::optional<Color> c) { indicatorColor_ = std::move(c); }
  double indicatorHeight() const { return indicatorHeight_; }
  void setIndicatorHeight(double h) { indicatorHeight_ = h; }
  EdgeInsets indicatorEdgeInsets() const { return indicatorInsets_; }
  void setIndicatorEdgeInsets(EdgeInsets e) { indicatorInsets_ = e; }
  // The stripe under the selected section: as wide as its title's text, centred under it, below the row,
  // moved by the edge insets (a negative bottom inset moves it down). Empty with no selection.
  Rect indicatorFrame() const;

  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  std::vector<std::string> titles_;
  int selected_ = kNoSegment;
  std::map<ControlState, TextAttributes> attributes_;
  std::optional<Color> indicatorColor_;
  double indicatorHeight_ = 2;
  EdgeInsets indicatorInsets_;
};

}  // namespace platform::ui
