#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "client/Config/FoundationClass/QVPlaceholderViews.h"
#include "platform/ui/ViewController.h"

// The base of grid screens (no screen derives from it yet): the placeholders over the view's bounds; a new
// no-content placeholder goes into the one already shown.
class QVRootCollectionViewController : public platform::ui::ViewController {
 public:
  QVRootCollectionViewController();

  void noContentWarmView();
  void noNetworkWarnView();
  void againBtnClick();

  std::shared_ptr<platform::ui::View> noContentView() { return placeholders_.noContentView(); }
  std::shared_ptr<platform::ui::ImageView> warmImgV() { return placeholders_.warmImgV(); }
  std::shared_ptr<platform::ui::Button> againBtn();
  std::shared_ptr<platform::ui::Label> warmLab() { return placeholders_.warmLab(); }
  const std::function<void()>& againBtnClickBlock() const { return againBtnClickBlock_; }
  void setAgainBtnClickBlock(std::function<void()> block) { againBtnClickBlock_ = std::move(block); }

  int64_t countPage = 0;
  int64_t prePage = 0;

 private:
  QVPlaceholderViews placeholders_;
  std::function<void()> againBtnClickBlock_;
};
