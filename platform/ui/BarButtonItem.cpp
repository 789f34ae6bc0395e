#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace platform::ui {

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

void BarButtonItem::trigger() const {
  if (enabled_ && action_ && (kind_ == Kind::Title || kind_ == Kind::Image)) action_();
}

}  // namespace platform::ui
