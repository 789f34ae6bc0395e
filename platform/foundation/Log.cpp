#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<std::string*> captures;
  bool toStderr = true;
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

}  // namespace

struct LogCapture::State {
  std::string text;
};

void debugLog(std::string_view line) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  for (auto* capture : s.captures) {
    capture->append(line);
    capture->push_back('\n');
  }
  if (s.toStderr && s.captures.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

LogCapture::LogCapture() : state_(new State) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(&state_->text);
}

LogCapture::~LogCapture() {
  auto& s = sinks();
  {
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, &state_->text);
  }
  delete state_;
}

std::string LogCapture::text() const {
  std::lock_guard lock(sinks().mutex);
  return state_->text;
}

bool LogCapture::contains(std::string_view needle) const {
  return text().find(needle) != std::string::npos;
}

}  // namespace platform
