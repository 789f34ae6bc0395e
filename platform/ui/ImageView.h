#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

class ImageView : public View {
 public:
  using View::View;
  explicit ImageView(ImagePtr image);
  std::string className() const override { return "ImageView"; }

  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image) { setDisplayed(image_, std::move(image)); }
  // The bundle image of that name; a missing one leaves the view empty.
  void setImageNamed(const std::string& name) { setImage(Image::named(name)); }
  ContentMode contentMode() const { return mode_; }
  void setContentMode(ContentMode m) { setDisplayed(mode_, m); }

  // The image's size; none without an image.
  Size sizeThatFits(Size available) const override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  ImagePtr image_;
  ContentMode mode_ = ContentMode::ScaleToFill;
};

}  // namespace platform::ui
