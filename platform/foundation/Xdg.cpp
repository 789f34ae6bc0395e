/*
 * Works out the user's base directories from the environment on each call; nothing is cached, so a
 * changed variable counts from the next call.
 */
#include "platform/foundation/Xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

std::filesystem::path home() {
  // An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort.
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::filesystem::path base(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v == '/') return v;
  return home() / fallback;
}

}  // namespace

std::filesystem::path xdgConfigHome() {
  return base("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path xdgDataHome() {
  return base("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path xdgCacheHome() {
  return base("XDG_CACHE_HOME", ".cache");
}

}  // namespace platform
