#include "platform/ui/ProgressOverlay.h"

#include <cassert>

namespace platform::ui {

ProgressOverlay::ProgressOverlay() = default;

std::shared_ptr<ProgressOverlay> ProgressOverlay::showOn(const std::shared_ptr<View>& host, bool) {
  assert(isMainThread());
  if (!host) return nullptr;
  auto overlay = std::make_shared<ProgressOverlay>();
  overlay->setFrame(host->bounds());
  overlay->shown_ = true;
  host->addSubview(overlay);
  return overlay;
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::overlayFor(const View& host) {
  const auto& subs = host.subviews();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(*it); overlay && overlay->shown_)
      return overlay;
  }
  return nullptr;
}

bool ProgressOverlay::hideOn(const View& host, bool animated) {
  auto overlay = overlayFor(host);
  if (!overlay) return false;
  overlay->hide(animated);
  return true;
}

void ProgressOverlay::hide(bool) {
  assert(isMainThread());
  hideTimer_.cancel();
  if (!shown_) return;
  shown_ = false;
  if (removeOnHide_) {
    removeFromSuperview();
  } else {
    setHidden(true);
  }
}

void ProgressOverlay::hideAfter(Duration delay, bool animated) {
  hideTimer_.cancel();
  std::weak_ptr<ProgressOverlay> weak = sharedAs<ProgressOverlay>();
  hideTimer_ = DispatchQueue::main().after(delay, [weak, animated] {
    if (auto self = weak.lock()) self->hide(animated);
  });
}

void ProgressOverlay::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("mode", mode_ == Mode::Text ? "text" : "spinner");
  if (!text_.empty()) out.emplace_back("text", text_);
}

}  // namespace platform::ui
