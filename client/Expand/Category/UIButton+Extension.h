#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace UIButtonExtension {

using platform::ui::Button;

// Corner radius 5, clipped.
void zj_SetBtnBorderRadius(Button& button);

// Puts the image above the title, `spacing` points apart, from the current frames of the image view and the
// title label; set the image and the title first.
void zj_VerticalImageAndTitleWithSpacing(Button& button, double spacing);

// The SMS-code countdown: the button turns light grey and, once a second from now, shows
// "<waitTitle>(NN)" with the seconds left (modulo 60, two digits) and takes no touches; after `count` - 1
// seconds it shows `title` again with its old background and takes touches. The timer runs on the global
// queue and changes the button on the main queue; it holds the button weakly and stops once the button is
// gone, so a closed screen is never touched.
void startTime(const std::shared_ptr<Button>& button, long count, const std::string& title,
               const std::string& waitTitle);

}  // namespace UIButtonExtension
