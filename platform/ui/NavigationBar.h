#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The bar at the top of a navigation controller or popup: it shows the navigation item of the top page,
// and a back control when there is a page to go back to and the top page has no left items of its own.
// Everything it shows is a subview, so it is painted and touched like any other view: the title label (or
// the item's title view), the back control, and each bar item's view, left items from the left edge in
// order, right items from the right edge in order, fixed spaces moving the next item by their width.
class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  // Between the bar's edges and its outermost items, and between two items.
  static constexpr double kMargin = 16;
  static constexpr double kItemSpacing = 8;

  NavigationBar();
  explicit NavigationBar(Rect frame);
  ~NavigationBar() override;
  std::string className() const override { return "NavigationBar"; }

  const NavigationItem* topItem() const { return top_.get(); }
  bool showsBackControl() const;
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<Button> backControl() const { return backControl_; }

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c) { setDisplayed(barTint_, std::move(c)); }
  const std::optional<Color>& titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<Color> c);
  const std::optional<Font>& titleFont() const { return titleFont_; }
  void setTitleFont(std::optional<Font> f);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

  void layoutSubviews() override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  friend class NavigationController;
  friend class PopupController;
  // `back` goes back a page; empty when the item's page is the first.
  void show(std::shared_ptr<const NavigationItem> item, std::function<void()> back);
  void reload();
  void placeItems(const std::vector<BarButtonItemPtr>& items, bool fromRight, double& edge);

  std::shared_ptr<const NavigationItem> top_;
  std::function<void()> back_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Button> backControl_;
  // The views of the shown item's bar items and its title view, as the bar holds them now.
  std::vector<std::shared_ptr<View>> itemViews_;
  std::optional<Color> barTint_;
  std::optional<Color> titleColor_;
  std::optional<Font> titleFont_;
  bool translucent_ = true;
};

}  // namespace platform::ui
