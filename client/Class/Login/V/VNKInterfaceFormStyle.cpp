#include "client/Class/Login/V/VNKInterfaceFormStyle.h"

#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Config/QVMacros.h"
#include "client/Expand/Category/UIButton+Extension.h"
#include "platform/ui/Screen.h"

using platform::ui::ControlState;

namespace VNKInterfaceFormStyle {

namespace {
constexpr double kShortScreenHeight = 480;
}  // namespace

void placeFormBelowHeader(platform::ui::LayoutConstraint& top) {
  top.setConstant(isIPhoneXSeries() ? 188 : 164);
}

void styleMainButton(platform::ui::Button& button) {
  UIButtonExtension::zj_SetBtnBorderRadius(button);
  button.setBackgroundColor(VNKAccountStyle::kThemeColor);
}

void styleLinkButton(platform::ui::Button& button) {
  button.setTitleColor(VNKAccountStyle::kThemeColor, ControlState::Normal);
}

void styleAgreementButton(platform::ui::Button& button) {
  button.setAttributedTitle(VNKAccountStyle::agreementTitle(), ControlState::Normal);
}

void hideAgreementOnShortScreen(platform::ui::Button& button) {
  if (platform::ui::Screen::mainBounds().height() == kShortScreenHeight) button.setHidden(true);
}

}  // namespace VNKInterfaceFormStyle
