#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// Pages side by side, one shown at a time with the tab bar below it. A page's view loads when its tab is
// first shown; the tab bar hides while the selected stack holds a page that hides the bottom bar.
class TabBarController : public ViewController {
 public:
  TabBarController();

  std::vector<std::shared_ptr<ViewController>> viewControllers() const { return childViewControllers(); }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  // A touch on a tab: selects it.
  void selectTab(int index) { setSelectedIndex(index); }

  std::shared_ptr<TabBar> tabBar();
  bool isTabBarHidden() const { return bar_ && bar_->isHidden(); }
  void updateTabBarVisibility();

  void loadView() override;
  void viewDidLayoutSubviews() override;

 protected:
  void didAddChild(const std::shared_ptr<ViewController>& child) override;

 private:
  void show(int index);
  void updateItems();

  int selected_ = -1;
  std::shared_ptr<TabBar> bar_;
};

}  // namespace platform::ui
