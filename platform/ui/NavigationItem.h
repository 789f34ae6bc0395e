#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace platform::ui {

class View;

// What a page shows in the navigation bar while it is on top: title or title view, and bar items. The bar
// that shows the item hears of every change, so what it holds as subviews follows the item.
class NavigationItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string t);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> v);

  // The first left item; setting one replaces all left items.
  BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
  void setLeftBarButtonItem(BarButtonItemPtr item);
  const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items);
  BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setRightBarButtonItem(BarButtonItemPtr item);
  const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<BarButtonItemPtr> items);
  bool hidesBackButton() const { return hidesBack_; }
  void setHidesBackButton(bool on);

  // The one bar showing the item is told of each change; another bar taking the item over replaces it.
  // Hearing is not part of the item's value, so a shown (const) item takes it.
  void setObserver(const void* owner, std::function<void()> changed) const;
  void removeObserver(const void* owner) const;

 private:
  void changed() const;

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::vector<BarButtonItemPtr> left_;
  std::vector<BarButtonItemPtr> right_;
  bool hidesBack_ = false;
  mutable const void* observer_ = nullptr;
  mutable std::function<void()> changedHandler_;
};

}  // namespace platform::ui
