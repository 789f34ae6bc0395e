#include "client/Class/Login/V/VNKAccountStyle.h"

#include "client/Expand/Category/UIButton+Extension.h"
#include "client/Expand/Category/UITextField+Extension.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/ImageView.h"

using platform::ui::Button;
using platform::ui::ControlState;
using platform::ui::TextField;

namespace VNKAccountStyle {

namespace {
constexpr double kUnderlineInset = 30;
// The characters of "注册即默认同意", the grey part of the agreement title.
constexpr size_t kAgreementLeadLength = 7;
}  // namespace

void styleField(TextField& field, const std::string& leftImageName,
                std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  field.setReturnKeyType(platform::ui::ReturnKeyType::Next);
  field.setClearButtonMode(platform::ui::TextFieldViewMode::WhileEditing);
  UITextFieldExtension::zj_SetLeftViewWithImageName(field, leftImageName);
  field.setDelegate(std::move(delegate));
}

std::shared_ptr<TextField> makeUnderlinedField(const std::string& leftImageName,
                                               const std::string& placeholder,
                                               std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  auto field = std::make_shared<TextField>();
  field->setBorderStyle(platform::ui::TextBorderStyle::None);
  styleField(*field, leftImageName, std::move(delegate));
  field->setPlaceholder(placeholder);
  auto underline = std::make_shared<platform::ui::ImageView>();
  underline->setBackgroundColor(kUnderlineColor);
  field->addSubview(underline);
  underline->makeConstraints([](platform::ui::ConstraintMaker& make) {
    make.left().equalToSuperview().offset(kUnderlineInset);
    make.right().equalToSuperview();
    make.height().equalTo(1);
    make.bottom().equalToSuperview().offset(1);
  });
  return field;
}

platform::ui::AttributedString agreementTitle() {
  platform::ui::AttributedString title(kAgreementTitle);
  title.addColor(platform::ui::Color::lightGray(), 0, kAgreementLeadLength);
  title.addColor(kThemeColor, kAgreementLeadLength, title.length() - kAgreementLeadLength);
  return title;
}

std::shared_ptr<platform::ui::TextField> makePasswordField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  auto field = makeUnderlinedField("ic_password", "请输入6-15位字母或数字密码", std::move(delegate));
  field->setSecureTextEntry(true);
  return field;
}

std::shared_ptr<platform::ui::TextField> makeConfirmationField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  auto field = makeUnderlinedField("ic_password", "请再次输入密码", std::move(delegate));
  field->setSecureTextEntry(true);
  return field;
}

std::shared_ptr<platform::ui::TextField> makeRealNameField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  return makeUnderlinedField("ic_register_card", "请输入您的真实姓名", std::move(delegate));
}

std::shared_ptr<platform::ui::TextField> makeIDCardField(
    std::weak_ptr<platform::ui::TextFieldDelegate> delegate) {
  auto field = makeUnderlinedField("ic_register_code", "请输入您的身份证号", std::move(delegate));
  field->setKeyboardType(platform::ui::KeyboardType::NumbersAndPunctuation);
  return field;
}

std::shared_ptr<Button> makeButton(std::function<void()> action) {
  auto button = std::make_shared<Button>(Button::Type::Custom);
  button->addAction(platform::ui::ControlEvent::TouchUpInside,
                    [action = std::move(action)](platform::ui::Control&) { action(); });
  return button;
}

std::shared_ptr<Button> makeMainButton(const std::string& title, std::function<void()> action) {
  auto button = makeButton(std::move(action));
  button->setTitle(title, ControlState::Normal);
  button->setBackgroundColor(kThemeColor);
  UIButtonExtension::zj_SetBtnBorderRadius(*button);
  return button;
}

std::shared_ptr<Button> makeLinkButton(const std::string& title, std::function<void()> action) {
  auto button = makeButton(std::move(action));
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(kThemeColor, ControlState::Normal);
  button->setFont(platform::ui::Font::systemFont(14));
  return button;
}

std::shared_ptr<Button> makeAgreementButton(std::function<void()> action) {
  auto button = makeButton(std::move(action));
  auto title = agreementTitle();
  title.addFont(platform::ui::Font::systemFont(12), 0, title.length());
  button->setAttributedTitle(title, ControlState::Normal);
  button->setFont(platform::ui::Font::systemFont(12));
  return button;
}

}  // namespace VNKAccountStyle
