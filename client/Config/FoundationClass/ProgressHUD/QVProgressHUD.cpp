#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/WindowHud.h"

namespace {

constexpr const char* kLoadingStatus = "加载中...";

}  // namespace

QVProgressHUD& QVProgressHUD::shareQVProgressHUD() {
  static QVProgressHUD* shared = new QVProgressHUD();
  return *shared;
}

void QVProgressHUD::showMsgWithoutView(const std::string& msg) {
  showHUDPublicMethodWithHUDType(0, msg);
}

void QVProgressHUD::showProgressCircleHUD() {
  showHUDPublicMethodWithHUDType(1, "");
}

void QVProgressHUD::showAnimationHUD() {
  showHUDPublicMethodWithHUDType(2, "");
}

void QVProgressHUD::showHUDPublicMethodWithHUDType(long type, const std::string& msg) {
  // The spinner's appearance is set on the main queue too: callers include the URL session's thread.
  switch (type) {
    case 0:
      platform::DispatchQueue::main().async([msg] { platform::ui::WindowHud::shared().showToast(msg); });
      break;
    case 1:
    case 2:
      platform::DispatchQueue::main().async(
          [type] { platform::ui::WindowHud::shared().showSpinner(kLoadingStatus, type == 1); });
      break;
    default:
      break;
  }
}

void QVProgressHUD::hideHUD() {
  platform::DispatchQueue::main().async([] { platform::ui::WindowHud::shared().hideSpinner(); });
}

void QVProgressHUD::showNoNetworkMsg() {
  showMsgWithoutView("网络连接失败,请检查网络");
}
