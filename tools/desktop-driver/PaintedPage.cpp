#include "tools/desktop-driver/PaintedPage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// How far one channel may stray. WebKit's two ways of painting blend the edges of shapes (list bullets,
// rounded borders) up to 32 apart; a pixel of other content, or one not painted, is much further off.
constexpr int kRounding = 64;
// Of a changing document, one pixel in this many may stray outside the box of its changes.
constexpr long kStrayOneIn = 1000;

struct Pixels {
  explicit Pixels(cairo_surface_t* surface)
      : data(cairo_image_surface_get_data(surface)),
        stride(cairo_image_surface_get_stride(surface)),
        width(cairo_image_surface_get_width(surface)),
        height(cairo_image_surface_get_height(surface)) {}

  uint32_t at(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
  }

  const unsigned char* data;
  int stride;
  int width;
  int height;
};

bool usable(cairo_surface_t* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    return false;
  }
  cairo_surface_flush(surface);
  return cairo_image_surface_get_data(surface) != nullptr;
}

bool sameSize(const Pixels& a, const Pixels& b) {
  return a.width == b.width && a.height == b.height;
}

int alpha(uint32_t argb) {
  return static_cast<int>(argb >> 24);
}

// The largest difference of one channel, opacity included.
int distance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    largest = std::max(
        largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

// Whether `shown` is the document's pixel at (x, y) or at one of its neighbours.
bool nearby(const Pixels& document, int x, int y, uint32_t shown) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= document.width || ny >= document.height) continue;
      if (distance(document.at(nx, ny), shown) <= kRounding) return true;
    }
  }
  return false;
}

}  // namespace

void PaintedPage::noteChanges(cairo_surface_t* one, cairo_surface_t* other) {
  const Pixels a(one);
  const Pixels b(other);
  if (!sameSize(a, b)) return;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (!changed_) {
        changed_ = Box{x, y, x + 1, y + 1};
      } else {
        changed_ = Box{std::min(changed_->left, x), std::min(changed_->top, y),
                       std::max(changed_->right, x + 1), std::max(changed_->bottom, y + 1)};
      }
    }
  }
}

bool PaintedPage::shows(cairo_surface_t* widget, cairo_surface_t* before, cairo_surface_t* after) {
  if (!usable(widget) || !usable(before) || !usable(after)) return false;
  const Pixels shown(widget);
  const Pixels first(before);
  const Pixels second(after);
  if (!sameSize(shown, first) || !sameSize(shown, second) || shown.width <= 0 || shown.height <= 0)
    return false;
  if (last_ && usable(last_.get())) noteChanges(last_.get(), before);
  noteChanges(before, after);
  last_.reset(cairo_surface_reference(after));
  // Next to a moving picture, text drawn over it blends with whatever frame lies beneath: a document seen
  // changing may show a few such pixels off outside the box of its changes.
  const long mayStray = changed_ ? static_cast<long>(shown.width) * shown.height / kStrayOneIn : 0;
  long strays = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const uint32_t pixel = shown.at(x, y);
      if (changed_ && changed_->holds(x, y)) {
        if (alpha(pixel) + kRounding < std::min(alpha(first.at(x, y)), alpha(second.at(x, y)))) return false;
      } else if (!nearby(first, x, y, pixel) && ++strays > mayStray) {
        return false;
      }
    }
  }
  return true;
}
