/*
 * Keeps a label's plain and attributed text in step, and measures the plain one.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"

namespace platform::ui {

void Label::setText(std::string text) {
  // Equal text still goes on when an attributed text is set, because that has to be dropped.
  if (text == text_ && !attributed_) return;
  text_ = std::move(text);
  attributed_.reset();
  setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  // Passing nothing to a label without attributed text stops here and keeps its plain text.
  if (text == attributed_) return;
  attributed_ = std::move(text);
  text_ = attributed_ ? attributed_->string() : std::string();
  setNeedsDisplay();
}

Size Label::sizeThatFits(Size available) const {
  if (text_.empty()) return Size{0, 0};
  const Size s = TextMetrics::measure(text_, font_);
  // Only the width is capped; available.height is ignored.
  return Size{std::min(s.width, available.width), s.height};
}

void Label::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("text", text_);
}

}  // namespace platform::ui
