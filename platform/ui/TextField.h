#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace platform::ui {

class TextField;

// What a screen is asked while the user edits one of its fields.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual void textFieldDidEndEditing(TextField&) {}
  // The return key: true lets the field handle it (it sends EditingDidEndOnExit).
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  NumberPad,
  PhonePad,
  DecimalPad,
  EmailAddress,
  URL
};
enum class ReturnKeyType { Default, Go, Next, Done, Send, Search, Join };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// One line of editable text. It may become first responder while hidden, as on the phone; a secure field
// shows and dumps only bullets.
class TextField : public Control {
 public:
  using Control::Control;
  std::string className() const override { return "TextField"; }

  const std::string& text() const { return text_; }
  // Programmatic: sends no action, as on the phone.
  void setText(std::string text) { setDisplayed(text_, std::move(text)); }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string p) { setDisplayed(placeholder_, std::move(p)); }
  const Font& font() const { return font_; }
  void setFont(Font f) { setDisplayed(font_, f); }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { setDisplayed(textColor_, c); }
  const std::optional<Color>& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(std::optional<Color> c) { setDisplayed(placeholderColor_, std::move(c)); }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { setDisplayed(alignment_, a); }

  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool on) { setDisplayed(secure_, on); }
  // What the screen shows: the text, or one bullet per character when secure.
  std::string displayedText() const;

  KeyboardType keyboardType() const { return keyboard_; }
  void setKeyboardType(KeyboardType k) { keyboard_ = k; }
  ReturnKeyType returnKeyType() const { return returnKey_; }
  void setReturnKeyType(ReturnKeyType r) { returnKey_ = r; }
  TextFieldViewMode clearButtonMode() const { return clearMode_; }
  void setClearButtonMode(TextFieldViewMode m) { clearMode_ = m; }
  TextBorderStyle borderStyle() const { return border_; }
  void setBorderStyle(TextBorderStyle b) { setDisplayed(border_, b); }
  bool autocorrection() const { return autocorrection_; }
  void setAutocorrection(bool on) { autocorrection_ = on; }
  bool autocapitalization() const { return autocapitalization_; }
  void setAutocapitalization(bool on) { autocapitalization_ = on; }

  // The left view sits at the field's left edge, centred on its height whenever the field is laid out or
  // resized; it is hidden while its mode says so.
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftMode_; }
  void setLeftViewMode(TextFieldViewMode m);
  // Whether the left view (or the clear button) shows now, from its mode and the editing state.
  bool isLeftViewShown() const;
  bool isClearButtonShown() const;
  // Where the text (or the placeholder) is drawn: right of the left view when it shows.
  Rect textRect() const;
  // A view above the keyboard while this field edits.
  const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
  void setInputAccessoryView(std::shared_ptr<View> v) { accessory_ = std::move(v); }

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }

  bool isEditing() const { return isFirstResponder(); }
  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;

  // What the keyboard does: typing appends (EditingChanged), the clear button empties, the return key asks
  // the delegate.
  void insertText(const std::string& text);
  void deleteBackward();
  void clear();
  void pressReturn();

  void setFrame(Rect frame) override;
  void layoutSubviews() override;
  // A touch on the left view or any other part that is not a control of its own edits the field.
  std::shared_ptr<View> hitTest(Point p) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  void placeLeftView();

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  std::optional<Color> placeholderColor_;
  TextAlignment alignment_ = TextAlignment::Left;
  bool secure_ = false;
  KeyboardType keyboard_ = KeyboardType::Default;
  ReturnKeyType returnKey_ = ReturnKeyType::Default;
  TextFieldViewMode clearMode_ = TextFieldViewMode::Never;
  TextBorderStyle border_ = TextBorderStyle::None;
  bool autocorrection_ = true;
  bool autocapitalization_ = true;
  std::shared_ptr<View> leftView_;
  TextFieldViewMode leftMode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> accessory_;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform::ui
