#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"

namespace platform::ui {

namespace {
// Between the field's edges and its text where nothing else is.
constexpr double kTextInset = 6;

bool shown(TextFieldViewMode mode, bool editing) {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return editing;
    case TextFieldViewMode::UnlessEditing:
      return !editing;
    case TextFieldViewMode::Always:
      return true;
  }
  return false;
}
}  // namespace

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string out;
  for (size_t i = 0, n = utf16Length(text_); i < n; ++i) out += "\u2022";
  return out;
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  if (leftView_) addSubview(leftView_);
  placeLeftView();
}

void TextField::setLeftViewMode(TextFieldViewMode m) {
  leftMode_ = m;
  placeLeftView();
}

void TextField::placeLeftView() {
  if (!leftView_) return;
  const Size size = leftView_->frame().size;
  leftView_->setFrame(Rect(0, (bounds().height() - size.height) / 2, size.width, size.height));
  leftView_->setHidden(!isLeftViewShown());
}

void TextField::setFrame(Rect frame) {
  Control::setFrame(frame);
  placeLeftView();
}

void TextField::layoutSubviews() {
  placeLeftView();
}

Rect TextField::textRect() const {
  const double left = isLeftViewShown() ? leftView_->frame().maxX() : kTextInset;
  return Rect(left, 0, std::max(0.0, bounds().width() - left - kTextInset), bounds().height());
}

std::shared_ptr<View> TextField::hitTest(Point p) {
  auto hit = Control::hitTest(p);
  if (hit && hit.get() != this && !std::dynamic_pointer_cast<Control>(hit)) return sharedAs<View>();
  return hit;
}

bool TextField::isLeftViewShown() const {
  return leftView_ && shown(leftMode_, isEditing());
}

bool TextField::isClearButtonShown() const {
  return !text_.empty() && shown(clearMode_, isEditing());
}

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  return Control::becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  setNeedsDisplay();
  placeLeftView();
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActions(ControlEvent::EditingDidBegin);
}

void TextField::didResignFirstResponder() {
  setNeedsDisplay();
  placeLeftView();
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActions(ControlEvent::EditingDidEnd);
}

void TextField::insertText(const std::string& text) {
  text_ += text;
  setNeedsDisplay();
  sendActions(ControlEvent::EditingChanged);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  auto units = toUtf16(text_);
  units.pop_back();
  if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  text_ = fromUtf16(units);
  setNeedsDisplay();
  sendActions(ControlEvent::EditingChanged);
}

void TextField::clear() {
  text_.clear();
  setNeedsDisplay();
  sendActions(ControlEvent::EditingChanged);
}

void TextField::pressReturn() {
  auto keep = sharedAs<TextField>();
  const auto d = delegate();
  if (!d || d->textFieldShouldReturn(*this)) sendActions(ControlEvent::EditingDidEndOnExit);
}

void TextField::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  Control::describe(out);
  out.emplace_back("text", secure_ ? std::string("(secure)") : text_);
  if (!placeholder_.empty()) out.emplace_back("placeholder", placeholder_);
  if (secure_) out.emplace_back("secure", "true");
  if (isFirstResponder()) out.emplace_back("firstResponder", "true");
}

}  // namespace platform::ui
