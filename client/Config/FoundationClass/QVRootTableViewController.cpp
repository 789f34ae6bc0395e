/*
 * Gives a list screen a placeholder with a title chosen per call, or with the retry button. Titles
 * go through WarmViewWithTitle, and a tap on the button returns through againBtnClick to the
 * screen's block.
 */
#include "client/Config/FoundationClass/QVRootTableViewController.h"

#include "client/Config/QVMacros.h"
#include "platform/ui/Screen.h"

namespace {

// The screen between the status and navigation bars and the tab bar.
platform::ui::Rect listFrame() {
  // On a 375 by 667 screen with the smaller bars the height is 667 - 49 - 64 = 554; on a 375 by
  // 812 screen of the X series it is 812 - 83 - 88 = 641.
  const auto screen = platform::ui::Screen::mainBounds();
  const double tabBar = isIPhoneXSeries() ? 83 : 49;
  const double top = isIPhoneXSeries() ? 88 : 64;
  return platform::ui::Rect(0, 0, screen.width(), screen.height() - tabBar - top);
}

}  // namespace

QVRootTableViewController::QVRootTableViewController() : placeholders_(listFrame, "") {}

void QVRootTableViewController::WarmViewWithTitle(const std::string& title) {
  // Removing first discards the old container, so a retry button shown in it does not stay beside
  // the label.
  placeholders_.remove();
  auto label = warmLab();
  placeholders_.show(view(), label);
  // The label is kept between calls, so its text is set on each of them.
  label->setText(title);
}

void QVRootTableViewController::noContentWarmView() {
  WarmViewWithTitle("暂无数据,请到别处瞅瞅!");
}

void QVRootTableViewController::noNetworkWarnView() {
  placeholders_.show(view(), againBtn());
}

void QVRootTableViewController::removeNoContentView() {
  placeholders_.remove();
}

void QVRootTableViewController::againBtnClick() {
  // The placeholder goes before the block runs, so one that the block itself shows stays up.
  removeNoContentView();
  if (againBtnClickBlock_) againBtnClickBlock_();
}

std::shared_ptr<platform::ui::Button> QVRootTableViewController::againBtn() {
  std::weak_ptr<QVRootTableViewController> weak = sharedAs<QVRootTableViewController>();
  return placeholders_.againBtn([weak] {
    if (auto self = weak.lock()) self->againBtnClick();
  });
}
