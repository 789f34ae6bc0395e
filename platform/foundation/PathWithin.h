#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// `relative` joined to `base`, or nothing when it could lead elsewhere: an absolute path or one with a ".."
// component. An empty `relative` gives `base` itself.
std::optional<std::filesystem::path> pathWithin(const std::filesystem::path& base, std::string_view relative);

}  // namespace platform
