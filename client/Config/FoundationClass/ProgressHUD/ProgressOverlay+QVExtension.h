#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/View.h"

// Short tips and spinners over one view. A missing view (nullptr) means the application delegate's window,
// or else the last of the application's windows. Main thread only, as all its callers are.
namespace QVExtension {

using platform::ui::ProgressOverlay;
using platform::ui::View;
using OverlayPtr = std::shared_ptr<ProgressOverlay>;

// A text-only tip, hidden after one second.
OverlayPtr qv_showTips(const std::string& tips);
OverlayPtr qv_showTips(const std::string& tips, const std::shared_ptr<View>& view);
// A spinner with the text below it, until hidden.
OverlayPtr qv_showProgressHUD(const std::string& tips);
OverlayPtr qv_showProgressHUD(const std::string& tips, const std::shared_ptr<View>& view);
// A spinner without text, until hidden.
OverlayPtr qv_showProressHUD();
OverlayPtr qv_showProgressHUDAddedToView(const std::shared_ptr<View>& view);
void qv_hideHUD();
void qv_hideHUDForView(const std::shared_ptr<View>& view);

// The common path: replaces the host's overlay with a new one. Nothing when there is no host.
OverlayPtr showHUDWithTips(const std::string& tips, bool isHideTitle, bool isAutomaticHide,
                           const std::shared_ptr<View>& view);
std::shared_ptr<View> willShowingToViewWithSourceView(const std::shared_ptr<View>& view);

}  // namespace QVExtension
