/*
 * Defines a colour as a plain value with constexpr factories; components are stored as given, and
 * clamping happens only when hex formats them.
 */
#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {

// Straight (not premultiplied) RGBA, each component in 0...1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  // Channels are on a 0...255 scale but alpha on 0...1: rgb(0, 122, 255) stores a green of about
  // 0.478 and an alpha of 1.
  static constexpr Color rgb(int r, int g, int b, double a = 1) {
    return Color{r / 255.0, g / 255.0, b / 255.0, a};
  }
  static constexpr Color white(double a = 1) { return Color{1, 1, 1, a}; }
  static constexpr Color black(double a = 1) { return Color{0, 0, 0, a}; }
  static constexpr Color clear() { return Color{0, 0, 0, 0}; }
  static constexpr Color lightGray() { return Color{2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static constexpr Color gray() { return Color{0.5, 0.5, 0.5, 1}; }
  static constexpr Color darkGray() { return Color{1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }

  // "#RRGGBB" or "#RRGGBBAA" for dumps and the renderer.
  std::string hex() const;

  // Compares the doubles exactly, so two colours with the same hex text can still be unequal.
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform::ui
