#pragma once

#include <string>

// The window-level spinner "加载中..." and the top toast. Callable from any thread: everything it does,
// appearance included, happens on the main queue.
class QVProgressHUD {
 public:
  static QVProgressHUD& shareQVProgressHUD();

  static void showMsgWithoutView(const std::string& msg);
  // Over a clear mask that takes every touch.
  static void showProgressCircleHUD();
  // Without the mask: touches reach the screen.
  static void showAnimationHUD();
  // 0 toast of msg, 1 spinner with mask, 2 spinner without mask; msg is used only by the toast.
  static void showHUDPublicMethodWithHUDType(long type, const std::string& msg);
  static void hideHUD();
  static void showNoNetworkMsg();

 private:
  QVProgressHUD() = default;
};
