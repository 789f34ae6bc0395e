/*
 * Turns a KeyboardMove into a notification's JSON user info and back. Both directions depend on
 * the same two keys and on the order x, y, width, height, so a change to one needs the same change
 * in the other.
 */
#include "platform/ui/KeyboardNotifications.h"

namespace platform::ui {
namespace {

constexpr const char* kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
constexpr const char* kAnimationDurationKey = "UIKeyboardAnimationDurationUserInfoKey";

}  // namespace

nlohmann::json KeyboardMove::userInfo() const {
  return {{kFrameEndKey, {endFrame.x(), endFrame.y(), endFrame.width(), endFrame.height()}},
          {kAnimationDurationKey, animationDuration}};
}

std::optional<KeyboardMove> KeyboardMove::fromNotification(const Notification& notification) {
  const auto& info = notification.userInfo;
  if (!info.is_object()) return std::nullopt;
  const auto frame = info.find(kFrameEndKey);
  const auto duration = info.find(kAnimationDurationKey);
  if (frame == info.end() || duration == info.end() || !duration->is_number()) return std::nullopt;
  if (!frame->is_array() || frame->size() != 4) return std::nullopt;
  // Checked before reading, since get<double> throws on a string or null; one bad element rejects
  // the whole move.
  for (const auto& value : *frame) {
    if (!value.is_number()) return std::nullopt;
  }
  const auto at = [&](size_t i) { return (*frame)[i].get<double>(); };
  return KeyboardMove{Rect(at(0), at(1), at(2), at(3)), duration->get<double>()};
}

void postKeyboardNotification(const char* name, const KeyboardMove& move) {
  NotificationCenter::defaultCenter().post(name, move.userInfo());
}

}  // namespace platform::ui
