#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/TextField.h"

// The looks that the screens built from interface files give their controls: the file sets the layout and
// the titles, the code adds the theme and the form's distance from the top.
namespace VNKInterfaceFormStyle {

// The form's top constraint: under the navigation bar and the 100-point header band, 188 points down on an
// iPhone X series screen, 164 otherwise.
void placeFormBelowHeader(platform::ui::LayoutConstraint& top);
// The corner radius of the main buttons and the theme colour behind the title.
void styleMainButton(platform::ui::Button& button);
// The theme colour as the title colour of the normal state.
void styleLinkButton(platform::ui::Button& button);
// "注册即默认同意" in light grey and "<<用户协议>>" in the theme colour, in the font the file gives.
void styleAgreementButton(platform::ui::Button& button);
// On a screen 480 points high the agreement button does not fit under the form: it is hidden.
void hideAgreementOnShortScreen(platform::ui::Button& button);

}  // namespace VNKInterfaceFormStyle
