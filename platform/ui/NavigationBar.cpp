#include "platform/ui/NavigationBar.h"

namespace platform::ui {

void NavigationBar::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  if (top_) out.emplace_back("title", top_->title());
  if (showsBack_) out.emplace_back("back", "true");
}

}  // namespace platform::ui
