#include "platform/foundation/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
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

// An advisory lock on "<file>.lock", held while it lives: every process that writes the file takes it.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    const std::string path = file.string() + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      debugLog("settings: cannot open " + path + ": " + std::strerror(errno));
      return;
    }
    int locked;
    do {
      locked = ::flock(fd_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      debugLog("settings: cannot lock " + path + ": " + std::strerror(errno));
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~WriteLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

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
  for (const auto& entry : values) {
    std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
  }
  const std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Another process of the same user may write this file too: each write has a temporary file of its own,
  // and the lock keeps one write-and-rename at a time.
  const WriteLock lock(file_);
  if (!lock.held()) return false;
  std::string tmp = file_.string() + ".XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    debugLog("settings: cannot write " + tmp + ": " + std::strerror(errno));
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
