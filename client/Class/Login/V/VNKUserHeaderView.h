#pragma once

#include <memory>

#include "client/Config/FoundationClass/QVRootView.h"
#include "platform/ui/ImageView.h"

// The band under the navigation bar of the account screens: the image "icon", 60 by 60 points in the middle
// of a 100-point band.
class VNKUserHeaderView : public QVRootView {
 public:
  static constexpr double kHeight = 100;

  static std::shared_ptr<VNKUserHeaderView> initWithFrame(platform::ui::Rect frame);
  // Just below the navigation bar, as wide as the main screen.
  static platform::ui::Rect frameBelowNavigationBar();

  std::string className() const override { return "VNKUserHeaderView"; }
  std::shared_ptr<platform::ui::ImageView> headerImgV();

  using QVRootView::QVRootView;

 private:
  void setupView();

  std::shared_ptr<platform::ui::ImageView> headerImgV_;
};
