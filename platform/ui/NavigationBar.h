#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The bar at the top of a navigation controller: it shows the navigation item of the top page, and a back
// control when the page has no left items of its own and is not the first one.
class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;

  using View::View;
  std::string className() const override { return "NavigationBar"; }

  const NavigationItem* topItem() const { return top_.get(); }
  bool showsBackControl() const { return showsBack_; }

  const std::optional<Color>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c) { setDisplayed(barTint_, std::move(c)); }
  const std::optional<Color>& titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<Color> c) { setDisplayed(titleColor_, std::move(c)); }
  const std::optional<Font>& titleFont() const { return titleFont_; }
  void setTitleFont(std::optional<Font> f) { setDisplayed(titleFont_, std::move(f)); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  friend class NavigationController;
  friend class PopupController;
  void show(std::shared_ptr<const NavigationItem> item, bool backControl) {
    top_ = std::move(item);
    showsBack_ = backControl;
    setNeedsDisplay();
  }

  std::shared_ptr<const NavigationItem> top_;
  bool showsBack_ = false;
  std::optional<Color> barTint_;
  std::optional<Color> titleColor_;
  std::optional<Font> titleFont_;
  bool translucent_ = true;
};

}  // namespace platform::ui
