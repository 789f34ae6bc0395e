#pragma once

#include <cairo.h>

#include <memory>
#include <optional>

// Tells when a page's widget shows the page's document, from pictures WebKit renders of the document itself
// (webkit_web_view_get_snapshot), one taken before each look at the widget and one after. Where the document
// has stood still while watched, the widget must show what WebKit renders, up to a pixel off and to the
// rounding of antialiased edges, which WebKit's two ways of painting blend differently. Where it has changed
// between any two of its pictures (a running game), the widget may show any of its frames but one it painted:
// inside the smallest rectangle that holds every change seen, nothing may be less opaque than the document.
// A widget that shows nothing yet, part of the page or a frame of the document before does not show it.
class PaintedPage {
 public:
  // Image surfaces of the same size, format ARGB32; any other answers no.
  bool shows(cairo_surface_t* widget, cairo_surface_t* before, cairo_surface_t* after);

 private:
  struct Box {
    int left;
    int top;
    int right;
    int bottom;
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };

  // Grows the rectangle of changes by where the two pictures differ.
  void noteChanges(cairo_surface_t* one, cairo_surface_t* other);

  std::optional<Box> changed_;
  // The picture after the last look, to see what changed until the next one.
  std::unique_ptr<cairo_surface_t, SurfaceRelease> last_;
};
