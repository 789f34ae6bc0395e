/*
 * Keeps the state of one spinner and a list of toasts, and posts a notification after changing it
 * so that a renderer can read it again. Each toast has a main-queue timer under its id, and expiry
 * and touch both end in removeToast.
 */
#include "platform/ui/WindowHud.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {

WindowHud& WindowHud::shared() {
  static WindowHud hud;
  return hud;
}

void WindowHud::showSpinner(std::string status, bool masksTouches) {
  assert(isMainThread());
  spinnerShown_ = true;
  masksTouches_ = masksTouches;
  status_ = std::move(status);
  changed();
}

void WindowHud::hideSpinner() {
  assert(isMainThread());
  spinnerShown_ = false;
  masksTouches_ = false;
  status_.clear();
  changed();
}

uint64_t WindowHud::showToast(std::string text) {
  assert(isMainThread());
  if (text.empty()) return 0;
  const uint64_t id = nextToast_++;
  history_.push_back(text);
  visible_.push_back(Toast{id, std::move(text)});
  // The delay is 300 + 1200 + 300 = 1800 ms, covering both fades.
  toastTimers_.emplace(id, DispatchQueue::main().after(kToastFade + kToastShown + kToastFade,
                                                       [this, id] { removeToast(id); }));
  changed();
  return id;
}

void WindowHud::touchToast(uint64_t id) {
  removeToast(id);
}

void WindowHud::removeToast(uint64_t id) {
  // An id already removed matches nothing, so a repeated touch posts no change.
  if (std::erase_if(visible_, [id](const Toast& t) { return t.id == id; }) > 0) changed();
  if (const auto timer = toastTimers_.find(id); timer != toastTimers_.end()) {
    timer->second.cancel();
    toastTimers_.erase(timer);
  }
}

void WindowHud::changed() {
  NotificationCenter::defaultCenter().post(kWindowHudDidChangeNotification);
}

void WindowHud::reset() {
  // nextToast_ is not rewound, so an id from before the reset cannot match a later toast.
  for (auto& [id, timer] : toastTimers_) timer.cancel();
  toastTimers_.clear();
  visible_.clear();
  history_.clear();
  spinnerShown_ = false;
  masksTouches_ = false;
  status_.clear();
  appearance_ = SpinnerAppearance();
  changed();
}

}  // namespace platform::ui
