/*
 * Keeps optional colours on alerts and actions as associated values, each under its own fixed key,
 * so the alert classes need no extra fields. The getters read through stored and the setters write
 * through store, and the title, message and action setters also pass the colour on to the control.
 * Once install has set the layout hook, viewWillLayoutSubviews copies an alert's tint to its
 * actions.
 */
#include "client/Expand/Category/UIAlertController+QVColor.h"

#include <any>

namespace UIAlertControllerQVColor {

namespace {

constexpr const char* kTintColor = "QVColor.tintColor";
constexpr const char* kTitleColor = "QVColor.titleColor";
constexpr const char* kMessageColor = "QVColor.messageColor";
constexpr const char* kTextColor = "QVColor.textColor";

// Gives nullopt when nothing is kept under the key. The cast throws for a value of another type,
// so these keys must hold a Color and nothing else.
std::optional<Color> stored(const platform::ui::AssociatedValues& object, const char* key) {
  const std::any* value = object.associatedValue(key);
  if (!value) return std::nullopt;
  return std::any_cast<Color>(*value);
}

void store(platform::ui::AssociatedValues& object, const char* key, const std::optional<Color>& color) {
  object.setAssociatedValue(key, color ? std::any(*color) : std::any());
}

}  // namespace

std::optional<Color> tintColor(const AlertController& alert) {
  return stored(alert, kTintColor);
}

void setTintColor(AlertController& alert, std::optional<Color> color) {
  store(alert, kTintColor, color);
}

std::optional<Color> titleColor(const AlertController& alert) {
  return stored(alert, kTitleColor);
}

void setTitleColor(AlertController& alert, std::optional<Color> color) {
  store(alert, kTitleColor, color);
  // The text must be there before the colour: on an alert without a title the colour is only
  // stored. Passing nullopt clears the stored colour but leaves an attributed title set earlier.
  if (color && alert.alertTitle()) {
    alert.setAttributedTitle(
        platform::ui::AttributedString(*alert.alertTitle(), *color, platform::ui::Font::systemFont(16)));
  }
}

std::optional<Color> messageColor(const AlertController& alert) {
  return stored(alert, kMessageColor);
}

void setMessageColor(AlertController& alert, std::optional<Color> color) {
  store(alert, kMessageColor, color);
  if (color && alert.message()) {
    alert.setAttributedMessage(
        platform::ui::AttributedString(*alert.message(), *color, platform::ui::Font::systemFont(12)));
  }
}

std::optional<Color> textColor(const AlertAction& action) {
  return stored(action, kTextColor);
}

void setTextColor(AlertAction& action, std::optional<Color> color) {
  // Returns before the store, so textColor stays empty for a destructive action.
  if (action.style() == AlertAction::Style::Destructive) return;
  store(action, kTextColor, color);
  action.setTitleTextColor(color);
}

void viewWillLayoutSubviews(AlertController& alert) {
  const auto tint = tintColor(alert);
  // Without a tint the actions keep the colours given to them one by one; with one, each layout
  // replaces them.
  if (!tint) return;
  for (const auto& action : alert.actions()) {
    if (textColor(*action) && action->style() == AlertAction::Style::Destructive) continue;
    setTextColor(*action, tint);
  }
}

void install() {
  AlertController::setLayoutHook([](AlertController& alert) { viewWillLayoutSubviews(alert); });
}

}  // namespace UIAlertControllerQVColor
