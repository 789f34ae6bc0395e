#pragma once

namespace app {

// What the desktop calls the client: its window's title and its desktop entry's name.
inline constexpr const char* kApplicationName = "QV portal";

}  // namespace app
