/*
 * Checks a relative path by its components, then joins it to the base.
 */
#include "platform/foundation/PathWithin.h"

#include <algorithm>

namespace platform {

std::optional<std::filesystem::path> pathWithin(const std::filesystem::path& base,
                                                std::string_view relative) {
  if (relative.empty()) return base;
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path path(relative);
  // operator/ drops its left side when the right side is absolute, so base / "/etc" would be just
  // "/etc".
  if (path.has_root_name() || path.has_root_directory()) return std::nullopt;
  if (std::any_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; }))
    return std::nullopt;
  return base / path;
}

}  // namespace platform
