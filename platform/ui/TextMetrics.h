#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// Measures one line of text. The headless metrics are fixed so that layouts are the same on every machine:
// a character below U+0800 is 0.5 of the point size wide (0.55 in bold), any other 1.0, and a line is 1.2
// point sizes high. The desktop backend installs its own.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Size measure(std::string_view utf8, const Font& font) const = 0;
};

class TextMetrics {
 public:
  static Size measure(std::string_view utf8, const Font& font);
  // Installed once by a backend at start-up; nullptr goes back to the headless metrics.
  static void setMeasurer(std::shared_ptr<TextMeasurer> measurer);
};

}  // namespace platform::ui
