#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace platform::ui {

class View;
class Button;

// An item of a navigation bar or toolbar: a titled or image item with an action, a custom view, or space.
// A bar shows an item as its view: the custom view itself, or for a title or image item a button the item
// makes on first need, which runs the action when tapped. Spaces have no view.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  enum class Kind { Title, Image, CustomView, FixedSpace, FlexibleSpace };
  enum class Style { Plain, Done };
  using Action = std::function<void()>;

  // The smallest side of the button of a title or image item: a finger's width.
  static constexpr double kMinimumButtonSide = 44;

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, Action action);
  static std::shared_ptr<BarButtonItem> withImage(ImagePtr image, Action action);
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  static std::shared_ptr<BarButtonItem> fixedSpace(double width);
  static std::shared_ptr<BarButtonItem> flexibleSpace();

  Kind kind() const { return kind_; }
  const std::string& title() const { return title_; }
  const ImagePtr& image() const { return image_; }
  const std::shared_ptr<View>& customView() const { return customView_; }
  double width() const { return width_; }
  void setWidth(double w) { width_ = w; }
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> c);
  Style style() const { return style_; }
  void setStyle(Style s);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);

  // What a bar shows for the item; nothing for a space. Main thread only.
  std::shared_ptr<View> view();

  // Runs the action of a title or image item; a custom view handles its own touches.
  void trigger() const;

  explicit BarButtonItem(Kind kind) : kind_(kind) {}

 private:
  void updateButton();

  Kind kind_;
  std::string title_;
  ImagePtr image_;
  std::shared_ptr<View> customView_;
  std::shared_ptr<Button> button_;
  double width_ = 0;
  std::optional<Color> tint_;
  Style style_ = Style::Plain;
  bool enabled_ = true;
  Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace platform::ui
