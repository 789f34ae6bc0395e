#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

// A screenshot of the window read back from its PNG file, to find what the window shows by its pixels.
// Colours are 0xRRGGBB; coordinates are the window's points (one pixel each at scale 1).
class Picture {
 public:
  using Match = std::function<bool(uint32_t rgb)>;

  // Nothing when the file is not a PNG that cairo reads.
  static std::optional<Picture> load(const std::filesystem::path& file);

  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at (x, y); black outside the picture.
  uint32_t at(int x, int y) const;
  // The smallest rectangle holding every pixel of `area` that matches, or nothing when none does.
  std::optional<platform::ui::Rect> find(platform::ui::Rect area, const Match& match) const;
  // How many pixels of `area` match.
  int count(platform::ui::Rect area, const Match& match) const;
  // How many pixels of `area` hold for `holds`, given their place.
  int countWhere(platform::ui::Rect area, const std::function<bool(int x, int y)>& holds) const;
  // How many pixels of `area` differ between the two pictures.
  int differences(const Picture& other, platform::ui::Rect area) const;

  // Dark enough for an icon drawn in the interface's dark grey, anti-aliased edges included.
  static bool dark(uint32_t rgb);
  // Light enough for the white and near-white of screens and boxes.
  static bool bright(uint32_t rgb);
  // Whether `shown` is `under` seen through a dim of black at half opacity (to a rounding).
  static bool dimmed(uint32_t shown, uint32_t under);

 private:
  Picture(int width, int height, std::vector<uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  // Each pixel of `area` that lies in the picture.
  void forEach(platform::ui::Rect area, const std::function<void(int x, int y)>& visit) const;

  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};
