#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// A picture from the bundle's resources, known by name. Only its file and size are read here; the renderer
// decodes the pixels.
class Image {
 public:
  // Whether bars and buttons may tint the picture (Automatic lets them decide).
  enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

  Image(std::string name, std::filesystem::path path, Size size, double scale);

  // "nav_home" finds images/nav_home.png (or @2x, @3x, whose point size is the pixel size over the scale)
  // under the main bundle's resources; nothing when no such file exists or it is not a PNG.
  static std::shared_ptr<const Image> named(const std::string& name);

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  Size size() const { return size_; }
  double scale() const { return scale_; }
  RenderingMode renderingMode() const { return mode_; }
  // The same picture drawn in that mode.
  std::shared_ptr<const Image> withRenderingMode(RenderingMode mode) const;

 private:
  std::string name_;
  std::filesystem::path path_;
  Size size_;
  double scale_;
  RenderingMode mode_ = RenderingMode::Automatic;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace platform::ui
