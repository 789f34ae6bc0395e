/*
 * Stores text with a list of style runs that may overlap, where later runs win.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"

namespace platform::ui {

AttributedString::AttributedString(std::string text, std::optional<Color> color, std::optional<Font> font)
    : text_(std::move(text)), length_(utf16Length(text_)) {
  // Plain text gets no run at all.
  if (color || font) runs_.push_back(Run{0, length_, color, font});
}

void AttributedString::add(Run run) {
  // The start is tested first so that the subtraction below cannot wrap. In text of length 5, a
  // run at 3 of length 10 is cut to 2.
  if (run.location >= length_ || run.length == 0) return;
  run.length = std::min(run.length, length_ - run.location);
  runs_.push_back(run);
}

void AttributedString::addColor(Color color, size_t location, size_t length) {
  add(Run{location, length, color, std::nullopt});
}

void AttributedString::addFont(Font font, size_t location, size_t length) {
  add(Run{location, length, std::nullopt, font});
}

std::optional<Color> AttributedString::colorAt(size_t index) const {
  // Searched from the newest run back; runs that carry only a font are passed over.
  for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
    if (it->color && index >= it->location && index < it->location + it->length) return it->color;
  }
  return std::nullopt;
}

}  // namespace platform::ui
