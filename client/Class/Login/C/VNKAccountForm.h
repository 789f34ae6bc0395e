#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The checks of an account form, added in screen order. pass() runs them in that order and stops at the first
// that fails: its tip (if it has one) goes to the top toast and its field takes the focus.
//   required      the text is not empty by the emptiness test; no tip
//   password      at least 6 UTF-16 code units, as typed; "密码不得少于6位!"
//   confirmation  exactly the password; "两次输入的密码不一致!"
// A field is anything with text() and becomeFirstResponder(), held until the checks run.
class VNKAccountForm {
 public:
  using Focus = std::function<void()>;

  static constexpr char kShortPasswordTip[] = "密码不得少于6位!";
  static constexpr char kMismatchTip[] = "两次输入的密码不一致!";

  template <class Field>
  VNKAccountForm& required(const std::shared_ptr<Field>& field) {
    return required(field->text(), focusOf(field));
  }
  template <class Field>
  VNKAccountForm& password(const std::shared_ptr<Field>& field) {
    return password(field->text(), focusOf(field));
  }
  template <class Field, class PasswordField>
  VNKAccountForm& confirmation(const std::shared_ptr<Field>& field,
                               const std::shared_ptr<PasswordField>& passwordField) {
    return confirmation(field->text(), passwordField->text(), focusOf(field));
  }

  VNKAccountForm& required(const std::string& text, Focus focus);
  VNKAccountForm& password(const std::string& text, Focus focus);
  VNKAccountForm& confirmation(const std::string& text, const std::string& password, Focus focus);

  // True when every check passed; otherwise the first failure is shown and focused.
  bool pass() const;

 private:
  struct Failure {
    std::optional<std::string> tip;
    Focus focus;
  };

  template <class Field>
  static Focus focusOf(const std::shared_ptr<Field>& field) {
    return [field] { field->becomeFirstResponder(); };
  }
  void fail(std::optional<std::string> tip, Focus focus);

  std::optional<Failure> failure_;
};
