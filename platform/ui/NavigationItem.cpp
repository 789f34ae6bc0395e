#include "platform/ui/NavigationItem.h"

namespace platform::ui {

void NavigationItem::setTitle(std::string t) {
  title_ = std::move(t);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> v) {
  titleView_ = std::move(v);
  changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item) {
  left_.clear();
  if (item) left_.push_back(std::move(item));
  changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item) {
  right_.clear();
  if (item) right_.push_back(std::move(item));
  changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setHidesBackButton(bool on) {
  hidesBack_ = on;
  changed();
}

void NavigationItem::setObserver(const void* owner, std::function<void()> changed) const {
  observer_ = owner;
  changedHandler_ = std::move(changed);
}

void NavigationItem::removeObserver(const void* owner) const {
  if (observer_ != owner) return;
  observer_ = nullptr;
  changedHandler_ = nullptr;
}

void NavigationItem::changed() const {
  // A copy: the handler may replace itself.
  if (auto handler = changedHandler_) handler();
}

}  // namespace platform::ui
