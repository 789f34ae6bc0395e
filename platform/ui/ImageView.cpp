/*
 * Sizes a view from its picture, or to zero without one.
 */
#include "platform/ui/ImageView.h"

namespace platform::ui {

// The base View is built first, so the size is read before the pointer is moved into image_.
ImageView::ImageView(ImagePtr image)
    : View(Rect(Point{}, image ? image->size() : Size{})), image_(std::move(image)) {}

Size ImageView::sizeThatFits(Size) const {
  return image_ ? image_->size() : Size{};
}

void ImageView::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("image", image_ ? image_->name() : "(none)");
}

}  // namespace platform::ui
