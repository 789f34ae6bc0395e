/*
 * Shows and hides the client's toasts and spinners, which all come from one builder,
 * showHUDWithTips, with different flags. Showing and hiding resolve a missing view through the
 * same function, so a hide without a view finds the overlay shown without one as long as the app's
 * windows stay the same. Toasts remove themselves; spinners stay until a hide call or the next
 * overlay on the same host.
 */
#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"

#include <cassert>
#include <chrono>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace QVExtension {

using platform::ui::Application;
using platform::ui::Color;
using platform::ui::Font;

// The order is the given view, the app delegate's window, then the last window in the list. The
// result is null when the app has no window at all.
std::shared_ptr<View> willShowingToViewWithSourceView(const std::shared_ptr<View>& view) {
  if (view) return view;
  auto& app = Application::shared();
  if (auto window = app.delegateWindow()) return window;
  auto windows = app.windows();
  return windows.empty() ? nullptr : windows.back();
}

OverlayPtr showHUDWithTips(const std::string& tips, bool isHideTitle, bool isAutomaticHide,
                           const std::shared_ptr<View>& view) {
  assert(platform::isMainThread());
  auto host = willShowingToViewWithSourceView(view);
  // With no host nothing is shown and the result is null, so callers that use the overlay must
  // check it.
  if (!host) return nullptr;
  // Hides the host's previous overlay first, so that a toast replaces a spinner instead of lying
  // over it.
  qv_hideHUDForView(host);
  auto hud = ProgressOverlay::showOn(host, true);
  hud->setAnimationType(ProgressOverlay::Animation::Zoom);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setBoxColor(Color::black());
  hud->setBoxCornerRadius(8);
  hud->setBoxClipsToBounds(true);
  // The bare spinner ends here: `tips` and `isAutomaticHide` have no effect on it.
  if (isHideTitle) {
    hud->setContentColor(Color::white());
    return hud;
  }
  // From here one flag picks the form: a 16-point text that goes after one second, or a 14-point
  // text with a spinner that stays.
  hud->setMode(isAutomaticHide ? ProgressOverlay::Mode::Text : ProgressOverlay::Mode::Indeterminate);
  hud->setLabelFont(Font::systemFont(isAutomaticHide ? 16 : 14));
  hud->setLabelColor(Color::white());
  hud->setContentColor(Color::white());
  hud->setLabelText(tips);
  hud->setMargin(18.2);
  if (isAutomaticHide) hud->hideAfter(std::chrono::seconds(1), true);
  return hud;
}

OverlayPtr qv_showTips(const std::string& tips) {
  return qv_showTips(tips, nullptr);
}

OverlayPtr qv_showTips(const std::string& tips, const std::shared_ptr<View>& view) {
  return showHUDWithTips(tips, false, true, view);
}

OverlayPtr qv_showProgressHUD(const std::string& tips) {
  return qv_showProgressHUD(tips, nullptr);
}

OverlayPtr qv_showProgressHUD(const std::string& tips, const std::shared_ptr<View>& view) {
  return showHUDWithTips(tips, false, false, view);
}

OverlayPtr qv_showProressHUD() {
  return qv_showProgressHUDAddedToView(nullptr);
}

OverlayPtr qv_showProgressHUDAddedToView(const std::shared_ptr<View>& view) {
  return showHUDWithTips("", true, false, view);
}

void qv_hideHUD() {
  qv_hideHUDForView(nullptr);
}

void qv_hideHUDForView(const std::shared_ptr<View>& view) {
  if (auto host = willShowingToViewWithSourceView(view)) ProgressOverlay::hideOn(*host, true);
}

}  // namespace QVExtension
