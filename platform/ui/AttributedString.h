#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace platform::ui {

// Text with runs of colour and font. Ranges count UTF-16 code units, as the phone's do.
class AttributedString {
 public:
  struct Run {
    size_t location;
    size_t length;
    std::optional<Color> color;
    std::optional<Font> font;
    friend bool operator==(const Run&, const Run&) = default;
  };

  AttributedString() = default;
  explicit AttributedString(std::string text, std::optional<Color> color = {}, std::optional<Font> font = {});

  const std::string& string() const { return text_; }
  size_t length() const { return length_; }
  // A range past the end is cut at the end; one starting past it is ignored.
  void addColor(Color color, size_t location, size_t length);
  void addFont(Font font, size_t location, size_t length);
  const std::vector<Run>& runs() const { return runs_; }
  // The colour in effect at a UTF-16 index: the latest run covering it.
  std::optional<Color> colorAt(size_t index) const;

  friend bool operator==(const AttributedString&, const AttributedString&) = default;

 private:
  void add(Run run);

  std::string text_;
  size_t length_ = 0;
  std::vector<Run> runs_;
};

}  // namespace platform::ui
