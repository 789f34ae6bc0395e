/*
 * Describes a font by point size and weight alone, as a comparable value usable in constant
 * expressions.
 */
#pragma once

namespace platform::ui {

struct Font {
  double pointSize = 17;
  bool bold = false;

  static constexpr Font systemFont(double size) { return Font{size, false}; }
  static constexpr Font boldSystemFont(double size) { return Font{size, true}; }
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform::ui
