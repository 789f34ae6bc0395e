/*
 * Finds a bundled PNG by name and works out its size in points from the file header. named tries
 * the scales in order and takes the first file whose header reads as PNG; there is no cache, so a
 * repeated call reads the file again.
 */
#include "platform/ui/Image.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/foundation/Bundle.h"

namespace platform::ui {

namespace {

// Width and height from a PNG's header chunk.
std::optional<Size> pngPixelSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type, then width and height.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  // Big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300.
  auto be32 = [&](size_t at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  return Size{static_cast<double>(be32(16)), static_cast<double>(be32(20))};
}

}  // namespace

Image::Image(std::string name, std::filesystem::path path, Size size, double scale)
    : name_(std::move(name)), path_(std::move(path)), size_(size), scale_(scale) {}

std::shared_ptr<const Image> Image::withRenderingMode(RenderingMode mode) const {
  auto copy = std::make_shared<Image>(*this);
  copy->mode_ = mode;
  return copy;
}

std::shared_ptr<const Image> Image::named(const std::string& name) {
  // Keeps the lookup directly in the images folder, with no subfolders.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return nullptr;
  const auto& bundle = Bundle::main();
  static constexpr std::array<std::pair<const char*, double>, 3> kScales{
      {{"@2x", 2.0}, {"@3x", 3.0}, {"", 1.0}}};
  for (const auto& [suffix, scale] : kScales) {
    auto path = bundle.pathForResource("images/" + name + suffix + ".png");
    if (!path) continue;
    auto pixels = pngPixelSize(*path);
    if (!pixels) continue;
    // A 120 by 80 pixel file at @2x becomes 60 by 40 points.
    return std::make_shared<Image>(name, *path, Size{pixels->width / scale, pixels->height / scale}, scale);
  }
  return nullptr;
}

}  // namespace platform::ui
