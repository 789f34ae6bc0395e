#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"

// What the account screens share: the theme colour, the set-up of their text fields and buttons, and the
// agreement button of the registration screens.
namespace VNKAccountStyle {

inline constexpr platform::ui::Color kThemeColor = platform::ui::Color::rgb(22, 171, 242);
inline constexpr platform::ui::Color kUnderlineColor = platform::ui::Color::rgb(170, 170, 170);
inline constexpr char kAgreementTitle[] = "注册即默认同意<<用户协议>>";

// The agreement title: "注册即默认同意" in light grey and "<<用户协议>>" in the theme colour.
platform::ui::AttributedString agreementTitle();

// Return key "next", the clear button while editing, the left icon of that image, and the screen as delegate.
void styleField(platform::ui::TextField& field, const std::string& leftImageName,
                std::weak_ptr<platform::ui::TextFieldDelegate> delegate);

// A field of the code-built forms: styled as above, without a border, with the placeholder, and with a grey
// underline from 30 points in to its right edge, 1 point below its bottom.
std::shared_ptr<platform::ui::TextField> makeUnderlinedField(
    const std::string& leftImageName, const std::string& placeholder,
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate);

// The fields of the code-built registration forms, each an underlined field: the password and its
// confirmation, hidden as typed, the real name, and the identity card number with numbers and punctuation.
std::shared_ptr<platform::ui::TextField> makePasswordField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate);
std::shared_ptr<platform::ui::TextField> makeConfirmationField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate);
std::shared_ptr<platform::ui::TextField> makeRealNameField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate);
std::shared_ptr<platform::ui::TextField> makeIDCardField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate);

// A custom button whose touch-up-inside runs `action`.
std::shared_ptr<platform::ui::Button> makeButton(std::function<void()> action);
// The rounded main button: a title on the theme colour.
std::shared_ptr<platform::ui::Button> makeMainButton(const std::string& title, std::function<void()> action);
// A link: a title in the theme colour, 14 points.
std::shared_ptr<platform::ui::Button> makeLinkButton(const std::string& title, std::function<void()> action);
// "注册即默认同意" in light grey and "<<用户协议>>" in the theme colour, 12 points.
std::shared_ptr<platform::ui::Button> makeAgreementButton(std::function<void()> action);

}  // namespace VNKAccountStyle
