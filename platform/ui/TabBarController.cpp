#include "platform/ui/TabBarController.h"

#include <cassert>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto vc = parentViewController(); vc; vc = vc->parentViewController()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(vc)) return tabs;
  }
  return nullptr;
}

TabBarController::TabBarController() = default;

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  auto current = selectedViewController();
  if (current && current->viewIfLoaded()) {
    const bool onScreen = appearance() == Appearance::Appeared;
    if (onScreen) current->beginAppearanceTransition(false, false);
    current->viewIfLoaded()->removeFromSuperview();
    if (onScreen) current->endAppearanceTransition();
  }
  for (auto& child : childViewControllers()) child->removeFromParentViewController();
  selected_ = -1;
  for (auto& c : controllers) addChildViewController(c);
  updateItems();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  const auto& children = childViewControllers();
  if (selected_ < 0 || static_cast<size_t>(selected_) >= children.size()) return nullptr;
  return children[selected_];
}

void TabBarController::didAddChild(const std::shared_ptr<ViewController>&) {
  updateItems();
  if (selected_ < 0) {
    selected_ = 0;
    if (isViewLoaded()) show(0);
  }
}

void TabBarController::setSelectedIndex(int index) {
  assert(isMainThread());
  const auto& children = childViewControllers();
  if (index < 0 || static_cast<size_t>(index) >= children.size() || index == selected_) return;
  if (!isViewLoaded()) {
    selected_ = index;
    updateItems();
    return;
  }
  show(index);
}

void TabBarController::show(int index) {
  auto keep = sharedAs<TabBarController>();
  auto v = view();
  auto from = selectedViewController();
  if (from && from->viewIfLoaded() && !from->viewIfLoaded()->isDescendantOf(*v)) from = nullptr;
  auto to = childViewControllers()[index];
  selected_ = index;
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  auto toView = to->view();
  if (onScreen && from && from != to) from->beginAppearanceTransition(false, false);
  toView->setFrame(v->bounds());
  v->insertSubview(toView, v->subviews().size() - 1);
  if (onScreen) to->beginAppearanceTransition(true, false);
  if (from && from != to) from->viewIfLoaded()->removeFromSuperview();
  if (onScreen && from && from != to) from->endAppearanceTransition();
  if (onScreen) to->endAppearanceTransition();
  updateItems();
  updateTabBarVisibility();
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
  view();
  return bar_;
}

void TabBarController::loadView() {
  setView(std::make_shared<View>(Screen::mainBounds()));
  auto v = viewIfLoaded();
  const double inset = DeviceProfile::current().bottomSafeAreaInset;
  bar_ = std::make_shared<TabBar>(
      Rect(0, v->bounds().height() - TabBar::kHeight - inset, v->bounds().width(), TabBar::kHeight + inset));
  v->addSubview(bar_);
  // A touch on the bar selects the item under it.
  bar_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      [weak = std::weak_ptr(std::static_pointer_cast<TabBarController>(shared_from_this()))](
          GestureRecognizer& tap) {
        auto self = weak.lock();
        if (!self || !self->bar_) return;
        if (const auto index = self->bar_->itemIndexAt(tap.location())) self->selectTab(*index);
      }));
  updateItems();
  if (selected_ >= 0) show(selected_);
}

void TabBarController::viewDidLayoutSubviews() {
  auto v = viewIfLoaded();
  if (!v || !bar_) return;
  const double inset = DeviceProfile::current().bottomSafeAreaInset;
  bar_->setFrame(
      Rect(0, v->bounds().height() - TabBar::kHeight - inset, v->bounds().width(), TabBar::kHeight + inset));
  if (auto sel = selectedViewController(); sel && sel->viewIfLoaded())
    sel->viewIfLoaded()->setFrame(v->bounds());
}

void TabBarController::updateItems() {
  if (!bar_) return;
  bar_->items_.clear();
  for (auto& child : childViewControllers()) bar_->items_.push_back(child->sharedTabBarItem());
  bar_->selected_ = selected_;
  bar_->setNeedsDisplay();
}

void TabBarController::updateTabBarVisibility() {
  if (!bar_) return;
  bool hide = false;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
    for (auto& vc : nav->viewControllers()) hide = hide || vc->hidesBottomBarWhenPushed();
  }
  bar_->setHidden(hide);
}

}  // namespace platform::ui
