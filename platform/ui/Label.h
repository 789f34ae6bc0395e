/*
 * Declares a view that holds a text with its font, colour, alignment and line count. The
 * characters are in text_ whichever setter supplied them, so measuring and describing read that
 * field alone.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
 public:
  using View::View;
  std::string className() const override { return "Label"; }

  const std::string& text() const { return text_; }
  // The two text setters do not go through setDisplayed as the style setters do, because each has
  // to change two fields together.
  void setText(std::string text);
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  // Also sets the plain text to the attributed one's.
  void setAttributedText(std::optional<AttributedString> text);
  const Font& font() const { return font_; }
  void setFont(Font f) { setDisplayed(font_, f); }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { setDisplayed(textColor_, c); }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { setDisplayed(alignment_, a); }
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int n) { setDisplayed(lines_, n); }

  // One line of the text in the label's font.
  Size sizeThatFits(Size available) const override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  std::string text_;
  // Holds a value only while the text came from setAttributedText; text_ then equals its string().
  std::optional<AttributedString> attributed_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  // sizeThatFits does not read this.
  int lines_ = 1;
};

}  // namespace platform::ui
