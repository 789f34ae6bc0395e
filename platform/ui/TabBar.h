#pragma once

#include <optional>
#include <vector>

#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The row of tab items at the bottom of a tab bar controller.
class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  using View::View;
  std::string className() const override { return "TabBar"; }

  const std::vector<std::shared_ptr<const TabBarItem>>& items() const { return items_; }
  int selectedIndex() const { return selected_; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  // Title colours; none keeps the system's.
  const std::optional<Color>& selectedTitleColor() const { return selectedTitle_; }
  void setSelectedTitleColor(std::optional<Color> c) { setDisplayed(selectedTitle_, std::move(c)); }
  const std::optional<Color>& titleColor() const { return title_; }
  void setTitleColor(std::optional<Color> c) { setDisplayed(title_, std::move(c)); }
  // The colour the item's title shows in now.
  std::optional<Color> titleColorForItem(size_t index) const;
  // The items share the bar's width equally; nothing where no item is.
  std::optional<int> itemIndexAt(Point location) const;

  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  friend class TabBarController;
  std::vector<std::shared_ptr<const TabBarItem>> items_;
  int selected_ = -1;
  bool translucent_ = true;
  std::optional<Color> selectedTitle_;
  std::optional<Color> title_;
};

}  // namespace platform::ui
