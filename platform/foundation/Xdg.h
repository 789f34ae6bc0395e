#pragma once

#include <filesystem>

namespace platform {

// The user's base directories: the environment's XDG_* value when it is an absolute path, else under HOME.
std::filesystem::path xdgConfigHome();
std::filesystem::path xdgDataHome();
std::filesystem::path xdgCacheHome();

}  // namespace platform
