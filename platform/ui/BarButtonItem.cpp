/*
 * Builds bar items through factories that fix the kind at construction, and turns title and image
 * items into a system button when their view is first asked for. The look setters store their
 * value and then push it through updateButton, which does nothing until a button exists. A tap
 * travels from the button's TouchUpInside action to trigger, which runs the stored callback.
 */
#include "platform/ui/BarButtonItem.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace platform::ui {

namespace {
constexpr double kButtonPadding = 8;
constexpr double kTitleSize = 17;
}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Action action) {
  auto item = std::make_shared<BarButtonItem>(Kind::Title);
  item->title_ = std::move(title);
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImagePtr image, Action action) {
  auto item = std::make_shared<BarButtonItem>(Kind::Image);
  item->image_ = std::move(image);
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>(Kind::CustomView);
  item->customView_ = std::move(view);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>(Kind::FixedSpace);
  item->width_ = width;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
  return std::make_shared<BarButtonItem>(Kind::FlexibleSpace);
}

void BarButtonItem::setTintColor(std::optional<Color> c) {
  tint_ = std::move(c);
  updateButton();
}

void BarButtonItem::setStyle(Style s) {
  style_ = s;
  updateButton();
}

void BarButtonItem::setEnabled(bool on) {
  enabled_ = on;
  updateButton();
}

std::shared_ptr<View> BarButtonItem::view() {
  switch (kind_) {
    case Kind::CustomView:
      return customView_;
    case Kind::FixedSpace:
    case Kind::FlexibleSpace:
      return nullptr;
    case Kind::Title:
    case Kind::Image:
      break;
  }
  if (!button_) {
    button_ = std::make_shared<Button>(Button::Type::System);
    // The item owns the button, which a bar may keep a moment longer: it holds the item weakly.
    button_->addAction(ControlEvent::TouchUpInside, [weak = weak_from_this()](Control&) {
      if (auto item = weak.lock()) item->trigger();
    });
    if (kind_ == Kind::Title) {
      button_->setTitle(title_, ControlState::Normal);
    } else {
      button_->setImage(image_, ControlState::Normal);
    }
    // Picks up the tint, style and enabled state set before the button existed, and gives it its
    // first frame.
    updateButton();
  }
  return button_;
}

void BarButtonItem::updateButton() {
  if (!button_) return;
  button_->setEnabled(enabled_);
  if (kind_ == Kind::Title) {
    button_->setFont(style_ == Style::Done ? Font::boldSystemFont(kTitleSize) : Font::systemFont(kTitleSize));
    // An empty tint erases the normal colour, so the button falls back to its own system colours.
    button_->setTitleColor(tint_, ControlState::Normal);
  }
  // Measured after setFont, since the title's size depends on the label's font.
  const Size content = button_->sizeThatFits(Size{});
  // The origin is kept, so a position set from outside survives. A title 20 points wide gives 20 +
  // 2 * 8 = 36 and is raised to 44; one 60 wide gives 76.
  button_->setFrame(
      Rect(button_->frame().origin, Size{std::max(kMinimumButtonSide, content.width + 2 * kButtonPadding),
                                         std::max(kMinimumButtonSide, content.height)}));
}

void BarButtonItem::trigger() const {
  // Checked here as well as in the button, so a direct call on a disabled item, a space or an item
  // with an empty action does nothing.
  if (enabled_ && action_ && (kind_ == Kind::Title || kind_ == Kind::Image)) action_();
}

}  // namespace platform::ui
