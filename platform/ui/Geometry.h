/*
 * Plain value types for points, sizes, insets and rectangles, compared field by field for exact
 * equality. Rect keeps width and height with their sign, and its min and max accessors sort the
 * edges, so contains also works when a rectangle extends left or up from its origin.
 */
#pragma once

#include <algorithm>

namespace platform::ui {

// Points, as on the phone: one point is one logical pixel of a 375-point-wide screen.
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  // With x 10 and width -4, minX gives 6 and maxX gives 10.
  double minX() const { return std::min(origin.x, origin.x + size.width); }
  double minY() const { return std::min(origin.y, origin.y + size.height); }
  double maxX() const { return std::max(origin.x, origin.x + size.width); }
  double maxY() const { return std::max(origin.y, origin.y + size.height); }
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  // Tests the signed size, so a negative width or height counts as empty, just as zero does.
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  // Edges included on the top and left, excluded on the bottom and right.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  // Positive insets shrink and negative ones grow. Nothing is clamped: width 10 with left 6 and
  // right 6 gives -2, which isEmpty reports.
  Rect inset(const EdgeInsets& e) const {
    return Rect(origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
                size.height - e.top - e.bottom);
  }
  Rect offsetBy(double dx, double dy) const {
    return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::ui
