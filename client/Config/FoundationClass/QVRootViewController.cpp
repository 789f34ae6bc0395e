/*
 * Ties a screen's life cycle to the styling hook and the shared spinner, and offers it the
 * placeholder views. Retry taps pass from the button through againBtnClick to the block set by the
 * screen.
 */
#include "client/Config/FoundationClass/QVRootViewController.h"

#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"

namespace {
constexpr const char* kNoContentText = "暂无数据,请到别处瞅瞅!";
}

// The frame rule runs only inside this screen's own placeholder operations.
QVRootViewController::QVRootViewController()
    : placeholders_([this] { return view()->bounds(); }, kNoContentText) {}

void QVRootViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Called after the base has loaded, and virtual, so a derived screen's override runs here.
  setupXIBControlsAttribute();
}

void QVRootViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  QVProgressHUD::shareQVProgressHUD();
  // The spinner is shared by the whole window, so this hides it whichever screen had shown it.
  QVProgressHUD::hideHUD();
}

std::shared_ptr<platform::ui::Button> QVRootViewController::againBtn() {
  // Weak, since the button's action is stored inside an object this screen owns.
  std::weak_ptr<QVRootViewController> weak = sharedAs<QVRootViewController>();
  return placeholders_.againBtn([weak] {
    if (auto self = weak.lock()) self->againBtnClick();
  });
}

void QVRootViewController::noContentWarmView() {
  placeholders_.remove();
  placeholders_.show(view(), warmLab());
}

void QVRootViewController::noNetworkWarnView() {
  placeholders_.show(view(), againBtn());
}

void QVRootViewController::removeNoContentView() {
  placeholders_.remove();
}

void QVRootViewController::againBtnClick() {
  removeNoContentView();
  if (againBtnClickBlock_) againBtnClickBlock_();
}
