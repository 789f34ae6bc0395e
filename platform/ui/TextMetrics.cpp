#include "platform/ui/TextMetrics.h"

#include "platform/foundation/Utf16.h"

namespace platform::ui {

namespace {

class HeadlessMeasurer final : public TextMeasurer {
 public:
  Size measure(std::string_view utf8, const Font& font) const override {
    double width = 0;
    for (char16_t unit : toUtf16(utf8)) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // the second half of a pair adds nothing
      width += unit < 0x800 ? (font.bold ? 0.55 : 0.5) : 1.0;
    }
    return Size{width * font.pointSize, 1.2 * font.pointSize};
  }
};

std::shared_ptr<TextMeasurer>& installed() {
  static std::shared_ptr<TextMeasurer> measurer = std::make_shared<HeadlessMeasurer>();
  return measurer;
}

}  // namespace

Size TextMetrics::measure(std::string_view utf8, const Font& font) {
  return installed()->measure(utf8, font);
}

void TextMetrics::setMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  installed() = measurer ? std::move(measurer) : std::make_shared<HeadlessMeasurer>();
}

}  // namespace platform::ui
