/*
 * Copies a PNG's pixels into one packed array of colours and answers questions about rectangles of
 * it. The searches and counts share one walk, which clips the area to the picture, and differ only
 * in what they do at each pixel. The colour tests at the end keep no state.
 */
#include "tools/desktop-driver/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui = platform::ui;

std::optional<Picture> Picture::load(const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto* data = cairo_image_surface_get_data(surface);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Cairo's rows may be padded, so each starts at a multiple of the stride, while the copy has
    // no gaps. The mask drops the top byte, so pixels compare by colour alone.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(surface);
  return Picture(width, height, std::move(pixels));
}

uint32_t Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Picture::forEach(ui::Rect area, const std::function<void(int x, int y)>& visit) const {
  // Partly covered pixels count: an area from x 10.4 to 12.2 visits 10, 11 and 12. An area outside
  // the picture gives an empty range.
  const int left = std::max(0, static_cast<int>(std::floor(area.minX())));
  const int top = std::max(0, static_cast<int>(std::floor(area.minY())));
  const int right = std::min(width_, static_cast<int>(std::ceil(area.maxX())));
  const int bottom = std::min(height_, static_cast<int>(std::ceil(area.maxY())));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) visit(x, y);
  }
}

std::optional<ui::Rect> Picture::find(ui::Rect area, const Match& match) const {
  int left = width_;
  int top = height_;
  int right = -1;
  int bottom = -1;
  forEach(area, [&](int x, int y) {
    if (!match(at(x, y))) return;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  });
  // right starts at -1 and stays negative only without a match. Both edges are inclusive, so
  // matches at x 3 and 7 give a width of 5.
  if (right < 0) return std::nullopt;
  return ui::Rect(left, top, right - left + 1, bottom - top + 1);
}

int Picture::count(ui::Rect area, const Match& match) const {
  int found = 0;
  forEach(area, [&](int x, int y) { found += match(at(x, y)) ? 1 : 0; });
  return found;
}

int Picture::countWhere(ui::Rect area, const std::function<bool(int x, int y)>& holds) const {
  int found = 0;
  forEach(area, [&](int x, int y) { found += holds(x, y) ? 1 : 0; });
  return found;
}

// The walk is clipped to this picture; beyond the other's edges at() gives black, so pixels that
// are not black here count as different.
int Picture::differences(const Picture& other, ui::Rect area) const {
  int found = 0;
  forEach(area, [&](int x, int y) { found += at(x, y) != other.at(x, y) ? 1 : 0; });
  return found;
}

namespace {

int channel(uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

}  // namespace

bool Picture::dark(uint32_t rgb) {
  return channel(rgb, 16) < 120 && channel(rgb, 8) < 120 && channel(rgb, 0) < 120;
}

bool Picture::bright(uint32_t rgb) {
  return channel(rgb, 16) >= 240 && channel(rgb, 8) >= 240 && channel(rgb, 0) >= 240;
}

bool Picture::dimmed(uint32_t shown, uint32_t under) {
  for (int shift : {16, 8, 0}) {
    // Halving drops the fraction: 255 becomes 127, so a shown channel of 125 to 129 passes.
    if (std::abs(channel(shown, shift) - channel(under, shift) / 2) > 2) return false;
  }
  return true;
}
