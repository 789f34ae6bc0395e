#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextField.h"

namespace UITextFieldExtension {

// A 35 by 30 point left view with the named image in a 25 by 25 point image view at its top left, shown
// always; the image's own size does not matter.
void zj_SetLeftViewWithImageName(platform::ui::TextField& field, const std::string& imageName);

// A screen-wide, 40-point bar above the keyboard whose "完成" button (2, 5, 40, 35) ends the field's editing;
// the field gets the decimal keyboard without autocorrection or automatic capitals.
void setTextFieldInputAccessoryView(const std::shared_ptr<platform::ui::TextField>& field);
// White placeholder, an empty 10-point left view shown always, the clear button while editing.
void setupPlaceholderColor(platform::ui::TextField& field);
// Keeps the field clear of the keyboard: when the keyboard comes up over the field being edited, the key
// window moves up by the overlap (keyboard height + the field's top in the window + its height - the screen
// height + 5 points); when it goes down, the window returns to the screen's bounds. The registration stays
// for the field's life.
void zj_preventKeyboardCover(const std::shared_ptr<platform::ui::TextField>& field);
// Resigns the first responder.
void dismissKeyBoard(platform::ui::TextField& field);

}  // namespace UITextFieldExtension
