#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

// The frame-layout rules that the code-built registration forms share. Every view is a subview of the
// form's scroll view; an edge of the scroll view is an edge of its content.
namespace VNKRegistrationLayout {

inline constexpr double kMargin = 10;
inline constexpr double kFieldHeight = 45;

// The form's scroll view as a subview of `screenView`, filling it below the navigation bar: 88 points down
// on an iPhone X series screen, 64 otherwise.
void placeForm(platform::ui::View& screenView, const std::shared_ptr<platform::ui::ScrollView>& scrollView);

// `view` `spacing` points below `above`, 10 points in from both sides, `height` high.
void stackFullWidth(platform::ui::View& view, const std::shared_ptr<platform::ui::View>& above,
                    double spacing, double height);

// The lower part of the form: the register button 20 points below the last field, the login link below it
// on the left with the other-registration link level with it on the right, and the agreement button 100
// points below those.
void layoutRegistrationButtons(const std::shared_ptr<platform::ui::View>& lastField,
                               const std::shared_ptr<platform::ui::Button>& registerBtn,
                               const std::shared_ptr<platform::ui::Button>& loginBtn,
                               const std::shared_ptr<platform::ui::Button>& otherRegisterBtn,
                               const std::shared_ptr<platform::ui::Button>& agreementBtn);

// Lays the form out and makes the content end 20 points below the bottom of `bottomView`.
void fitContentSize(platform::ui::ScrollView& scrollView, const platform::ui::View& bottomView);

}  // namespace VNKRegistrationLayout
