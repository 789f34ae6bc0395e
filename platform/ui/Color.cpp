/*
 * Formats a colour as hex text, clamping each component to 0...1 and rounding it to a byte.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {
int byte(double c) {
  return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}
}  // namespace

std::string Color::hex() const {
  char buf[16];
  // Opacity is judged after rounding: an alpha of 0.999 becomes 255 and gives the short form.
  if (byte(alpha) == 255) {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(red), byte(green), byte(blue));
  } else {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(red), byte(green), byte(blue), byte(alpha));
  }
  return buf;
}

}  // namespace platform::ui
