#pragma once

#include <string>

#include "platform/ui/Image.h"

namespace platform::ui {

// A page's entry in the tab bar.
class TabBarItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr i) { image_ = std::move(i); }
  const ImagePtr& selectedImage() const { return selectedImage_; }
  void setSelectedImage(ImagePtr i) { selectedImage_ = std::move(i); }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 private:
  std::string title_;
  ImagePtr image_;
  ImagePtr selectedImage_;
  int tag_ = 0;
};

}  // namespace platform::ui
