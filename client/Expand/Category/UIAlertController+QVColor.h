#pragma once

#include <optional>

#include "platform/ui/AlertController.h"

// Colour properties for alert titles, messages and buttons, kept with each alert or action, and the layout
// step that gives every action of a tinted alert the tint.
namespace UIAlertControllerQVColor {

using platform::ui::AlertAction;
using platform::ui::AlertController;
using platform::ui::Color;

std::optional<Color> tintColor(const AlertController& alert);
void setTintColor(AlertController& alert, std::optional<Color> color);
std::optional<Color> titleColor(const AlertController& alert);
// Also styles the title in that colour with the system font of 16 points, when the alert has a title.
void setTitleColor(AlertController& alert, std::optional<Color> color);
std::optional<Color> messageColor(const AlertController& alert);
// Also styles the message in that colour with the system font of 12 points, when the alert has a message.
void setMessageColor(AlertController& alert, std::optional<Color> color);

std::optional<Color> textColor(const AlertAction& action);
// Does nothing at all for a destructive action, which keeps the system's colour.
void setTextColor(AlertAction& action, std::optional<Color> color);

// The layout step of every alert of the application (after the alert's own).
void viewWillLayoutSubviews(AlertController& alert);
// Makes viewWillLayoutSubviews run for every alert; idempotent.
void install();

}  // namespace UIAlertControllerQVColor
