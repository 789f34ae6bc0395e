#pragma once

#include <functional>
#include <memory>

#include "client/Config/FoundationClass/QVPlaceholderViews.h"
#include "platform/ui/ViewController.h"

// The base of the client's own screens: its view loading runs the styling hook setupXIBControlsAttribute
// (after the interface file, if any, is connected), and leaving the display hides the window-level spinner.
class QVRootViewController : public platform::ui::ViewController {
 public:
  QVRootViewController();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  virtual void setupXIBControlsAttribute() {}
  virtual void setupControlsLayout() {}

  // Placeholders over the content, which no screen shows yet.
  void noContentWarmView();
  void noNetworkWarnView();
  void removeNoContentView();
  void againBtnClick();

  std::shared_ptr<platform::ui::View> noContentView() { return placeholders_.noContentView(); }
  std::shared_ptr<platform::ui::ImageView> warmImgV() { return placeholders_.warmImgV(); }
  std::shared_ptr<platform::ui::Button> againBtn();
  std::shared_ptr<platform::ui::Label> warmLab() { return placeholders_.warmLab(); }
  const std::function<void()>& againBtnClickBlock() const { return againBtnClickBlock_; }
  void setAgainBtnClickBlock(std::function<void()> block) { againBtnClickBlock_ = std::move(block); }

 private:
  QVPlaceholderViews placeholders_;
  std::function<void()> againBtnClickBlock_;
};
