#pragma once

#include <pango/pango.h>

#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextMetrics.h"

namespace platform::desktop {

// Gives the layout the text in the face every text of the window is drawn in.
void setLayoutText(PangoLayout* layout, std::string_view utf8, const ui::Font& font);

// Measures text as the window draws it, so that layouts made from the measurements fit the painted text.
class PangoTextMeasurer final : public ui::TextMeasurer {
 public:
  PangoTextMeasurer();
  ~PangoTextMeasurer() override;
  PangoTextMeasurer(const PangoTextMeasurer&) = delete;
  PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

  ui::Size measure(std::string_view utf8, const ui::Font& font) const override;

 private:
  PangoContext* context_;
};

}  // namespace platform::desktop
