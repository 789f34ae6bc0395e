#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/foundation/Xdg.h"

namespace platform {
namespace {

struct MainBundle {
  std::mutex mutex;
  std::unique_ptr<Bundle> bundle;
};

MainBundle& holder() {
  static MainBundle m;
  return m;
}

std::filesystem::path defaultResources() {
  if (const char* dir = std::getenv("QV_RESOURCES_DIR"); dir && *dir) return dir;
#ifdef QV_DEFAULT_RESOURCES_DIR
  return QV_DEFAULT_RESOURCES_DIR;
#else
  return "resources";
#endif
}

}  // namespace

Bundle::Bundle(std::string identifier, std::string shortVersion, std::filesystem::path resources,
               std::filesystem::path bundlePath)
    : identifier_(std::move(identifier)),
      shortVersion_(std::move(shortVersion)),
      resources_(std::move(resources)),
      bundlePath_(bundlePath.empty() ? resources_ : std::move(bundlePath)) {}

std::optional<std::filesystem::path> Bundle::applicationDataDirectory() const {
  const bool plainName = !identifier_.empty() && identifier_ != "." && identifier_ != ".." &&
                         identifier_.find_first_of(std::string("/\0", 2)) == std::string::npos;
  if (!plainName) return std::nullopt;
  return xdgDataHome() / identifier_;
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name) const {
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
  std::error_code ec;
  auto path = resources_ / name;
  if (std::filesystem::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

std::vector<std::string> Bundle::listRecursive(const std::filesystem::path& directory) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    out.push_back(std::filesystem::relative(it->path(), directory, ec).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

const Bundle& Bundle::main() {
  auto& m = holder();
  std::lock_guard lock(m.mutex);
  if (!m.bundle)
    m.bundle = std::make_unique<Bundle>(kBundleIdentifier, kBundleShortVersion, defaultResources());
  return *m.bundle;
}

void Bundle::setMain(Bundle bundle) {
  auto& m = holder();
  std::lock_guard lock(m.mutex);
  m.bundle = std::make_unique<Bundle>(std::move(bundle));
}

}  // namespace platform
