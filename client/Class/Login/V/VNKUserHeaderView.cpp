#include "client/Class/Login/V/VNKUserHeaderView.h"

#include "client/Config/QVMacros.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/Screen.h"

using platform::ui::LayoutAttribute;

namespace {
constexpr double kImageMargin = 20;
}

std::shared_ptr<VNKUserHeaderView> VNKUserHeaderView::initWithFrame(platform::ui::Rect frame) {
  auto header = std::make_shared<VNKUserHeaderView>(frame);
  header->setupView();
  return header;
}

platform::ui::Rect VNKUserHeaderView::frameBelowNavigationBar() {
  return platform::ui::Rect(0, isIPhoneXSeries() ? 88 : 64, platform::ui::Screen::mainBounds().width(),
                            kHeight);
}

std::shared_ptr<platform::ui::ImageView> VNKUserHeaderView::headerImgV() {
  if (!headerImgV_)
    headerImgV_ = std::make_shared<platform::ui::ImageView>(platform::ui::Image::named("icon"));
  return headerImgV_;
}

void VNKUserHeaderView::setupView() {
  auto image = headerImgV();
  addSubview(image);
  image->makeConstraints([&image](platform::ui::ConstraintMaker& make) {
    make.center().equalToSuperview();
    make.bottom().equalToSuperview().offset(-kImageMargin);
    // A square: the centre and the bottom fix the height, the width follows it.
    make.width().equalTo(image, LayoutAttribute::Height);
  });
}
