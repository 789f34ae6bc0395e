#include "platform/foundation/FileSettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Xdg.h"

namespace platform {
namespace {

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (!in || parsed.is_discarded() || !parsed.is_object()) {
    debugLog("settings: " + file_.string() + " is damaged or unreadable; starting empty");
    return;
  }
  std::map<std::string, Value> values;
  for (auto& [key, value] : parsed.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      values[key] = value.get<bool>();
    }
  }
  replaceAll(std::move(values));
}

FileSettingsStore::~FileSettingsStore() = default;

std::filesystem::path FileSettingsStore::defaultFile(const std::string& bundleIdentifier) {
  return xdgConfigHome() / bundleIdentifier / "settings.json";
}

bool FileSettingsStore::persist(const std::map<std::string, Value>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    std::visit([&](const auto& v) { doc[key] = v; }, value);
  }
  const std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path tmp = file_.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    debugLog("settings: cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(tmp.c_str(), file_.c_str()) != 0) {
    debugLog("settings: cannot replace " + file_.string() + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
