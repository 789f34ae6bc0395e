#pragma once

#include "platform/ui/Color.h"

namespace platform::ui {

// How the window spinner looks. By default the overlay's own look: a white box with its own ring and text in
// black; with the custom style, the box and the content take the colours given here.
struct SpinnerAppearance {
  enum class Style { Light, Custom };
  // The overlay's own ring, or the system's activity indicator (spokes fading round a circle).
  enum class Animation { Ring, ActivityIndicator };

  Style style = Style::Light;
  Color backgroundColor = Color::white();
  Color foregroundColor = Color::black();
  Animation animation = Animation::Ring;

  // What the box and its indicator and text are painted in.
  Color boxColor() const { return style == Style::Custom ? backgroundColor : Color::white(); }
  Color contentColor() const { return style == Style::Custom ? foregroundColor : Color::black(); }

  friend bool operator==(const SpinnerAppearance&, const SpinnerAppearance&) = default;
};

}  // namespace platform::ui
