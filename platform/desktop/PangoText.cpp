/*
 * Sets up text for Pango and measures it. The measurer goes through setLayoutText, as painting
 * code can, so a measured size and the painted text share one font set-up.
 */
#include "platform/desktop/PangoText.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace platform::desktop {
namespace {

PangoFontDescription* newFontDescription(const ui::Font& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, "Sans");
  // An absolute size is in device units and is not scaled by the resolution: 13 becomes 13 * 1024
  // = 13312 Pango units.
  pango_font_description_set_absolute_size(description, font.pointSize * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return description;
}

}  // namespace

void setLayoutText(PangoLayout* layout, std::string_view utf8, const ui::Font& font) {
  PangoFontDescription* description = newFontDescription(font);
  pango_layout_set_font_description(layout, description);
  // The layout keeps its own copy of the description.
  pango_font_description_free(description);
  // The length is passed because a string_view need not end in a null byte.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
}

PangoTextMeasurer::PangoTextMeasurer()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}

PangoTextMeasurer::~PangoTextMeasurer() {
  g_object_unref(context_);
}

ui::Size PangoTextMeasurer::measure(std::string_view utf8, const ui::Font& font) const {
  PangoLayout* layout = pango_layout_new(context_);
  setLayoutText(layout, utf8, font);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  // Rounded up: a box one fraction of a pixel too narrow would cut the painted text short.
  return ui::Size{std::ceil(static_cast<double>(logical.width) / PANGO_SCALE),
                  std::ceil(static_cast<double>(logical.height) / PANGO_SCALE)};
}

}  // namespace platform::desktop
