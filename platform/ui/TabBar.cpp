#include "platform/ui/TabBar.h"

namespace platform::ui {

std::optional<Color> TabBar::titleColorForItem(size_t index) const {
  return static_cast<int>(index) == selected_ ? selectedTitle_ : title_;
}

std::optional<int> TabBar::itemIndexAt(Point location) const {
  const double width = bounds().width();
  if (items_.empty() || width <= 0 || location.x < 0 || location.x >= width || location.y < 0 ||
      location.y >= bounds().height()) {
    return std::nullopt;
  }
  return static_cast<int>(location.x / (width / static_cast<double>(items_.size())));
}

void TabBar::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  std::string titles;
  for (size_t i = 0; i < items_.size(); ++i) {
    titles += (i ? "|" : "") + items_[i]->title() + (static_cast<int>(i) == selected_ ? "*" : "");
  }
  out.emplace_back("items", titles);
}

}  // namespace platform::ui
