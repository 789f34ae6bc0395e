#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/SpinnerAppearance.h"

namespace platform::ui {

// Posted on the default notification centre whenever what the HUD shows changes, for the renderer.
inline constexpr const char* kWindowHudDidChangeNotification = "QVWindowHudDidChangeNotification";

// The window-level overlays: one spinner with a status text (optionally over a clear mask that takes every
// touch), in the appearance the client sets, and the top toasts. Main thread only; the renderer and the tests
// read this state.
class WindowHud {
 public:
  struct Toast {
    uint64_t id;
    std::string text;
  };

  static constexpr Duration kToastFade = std::chrono::milliseconds(300);
  static constexpr Duration kToastShown = std::chrono::milliseconds(1200);
  // Distance of a toast from the top of the key window, in points.
  static constexpr double kToastTopOffset = 20;

  static WindowHud& shared();

  void showSpinner(std::string status, bool masksTouches);
  void hideSpinner();
  bool spinnerShown() const { return spinnerShown_; }
  bool spinnerMasksTouches() const { return spinnerShown_ && masksTouches_; }
  const std::string& spinnerStatus() const { return status_; }
  const SpinnerAppearance& spinnerAppearance() const { return appearance_; }
  void setSpinnerAppearance(SpinnerAppearance appearance) {
    appearance_ = appearance;
    changed();
  }

  // Every call with a text makes a new toast: it fades in, stays, fades out and is gone after 1.8 s, or at
  // once when touched. The empty text shows nothing (and gives 0).
  uint64_t showToast(std::string text);
  void touchToast(uint64_t id);
  const std::vector<Toast>& visibleToasts() const { return visible_; }
  // Every toast text shown since the last reset, in order.
  const std::vector<std::string>& toastHistory() const { return history_; }
  // Timers of toasts that have not ended yet.
  size_t toastTimerCount() const { return toastTimers_.size(); }

  // Back to nothing shown (tests start from here).
  void reset();

 private:
  void removeToast(uint64_t id);
  void changed();

  bool spinnerShown_ = false;
  bool masksTouches_ = false;
  std::string status_;
  SpinnerAppearance appearance_;
  uint64_t nextToast_ = 1;
  std::vector<Toast> visible_;
  std::vector<std::string> history_;
  std::map<uint64_t, Timer> toastTimers_;
};

}  // namespace platform::ui
