#include "client/Expand/Category/UITextField+Extension.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace UITextFieldExtension {

using namespace platform::ui;

void zj_SetLeftViewWithImageName(TextField& field, const std::string& imageName) {
  auto left = std::make_shared<View>(Rect(0, 0, 35, 30));
  auto icon = std::make_shared<ImageView>();
  icon->setFrame(Rect(0, 0, 25, 25));
  icon->setImageNamed(imageName);
  left->addSubview(icon);
  field.setLeftView(left);
  field.setLeftViewMode(TextFieldViewMode::Always);
}

void setTextFieldInputAccessoryView(const std::shared_ptr<TextField>& field) {
  if (!field) return;
  auto toolbar = std::make_shared<View>(Rect(0, 0, Screen::mainBounds().width(), 40));
  auto done = std::make_shared<Button>(Button::Type::System, Rect(2, 5, 40, 35));
  done->setTitle("完成", ControlState::Normal);
  std::weak_ptr<TextField> weak = field;
  done->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
    if (auto f = weak.lock()) dismissKeyBoard(*f);
  });
  toolbar->addSubview(done);
  field->setKeyboardType(KeyboardType::DecimalPad);
  field->setAutocorrection(false);
  field->setAutocapitalization(false);
  field->setInputAccessoryView(toolbar);
}

void setupPlaceholderColor(TextField& field) {
  field.setPlaceholderColor(Color::white());
  field.setLeftView(std::make_shared<View>(Rect(0, 0, 10, field.frame().height())));
  field.setLeftViewMode(TextFieldViewMode::Always);
  field.setClearButtonMode(TextFieldViewMode::WhileEditing);
}

void dismissKeyBoard(TextField& field) {
  field.resignFirstResponder();
}

}  // namespace UITextFieldExtension
