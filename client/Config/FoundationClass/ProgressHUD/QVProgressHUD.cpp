/*
 * Queues window-level toasts and spinners on the main queue. The public show calls differ only in
 * the type number they pass to one shared method, which sets the appearance and then shows the
 * toast or the spinner. The class keeps no state of its own; what is on display belongs to the
 * shared WindowHud.
 */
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

// msg is captured by copy because the block runs after this call has returned. A type outside 0 to
// 2 still changes the appearance but shows nothing.
void QVProgressHUD::showHUDPublicMethodWithHUDType(long type, const std::string& msg) {
  // The appearance is set on the main queue too, just before the show: callers include the URL session's
  // thread, and the overlay belongs to the main thread.
  platform::DispatchQueue::main().async([type, msg] {
    using platform::ui::SpinnerAppearance;
    auto& hud = platform::ui::WindowHud::shared();
    SpinnerAppearance look = hud.spinnerAppearance();
    look.style = SpinnerAppearance::Style::Custom;
    look.backgroundColor = platform::ui::Color::black();
    look.animation = SpinnerAppearance::Animation::ActivityIndicator;
    if (type == 1 || type == 2) look.foregroundColor = platform::ui::Color::white();
    hud.setSpinnerAppearance(look);
    if (type == 0) hud.showToast(msg);
    if (type == 1 || type == 2) hud.showSpinner(kLoadingStatus, type == 1);
  });
}

// Queued like the shows, so a hide called after a show on the same thread also runs after it.
void QVProgressHUD::hideHUD() {
  platform::DispatchQueue::main().async([] { platform::ui::WindowHud::shared().hideSpinner(); });
}

void QVProgressHUD::showNoNetworkMsg() {
  showMsgWithoutView("网络连接失败,请检查网络");
}
