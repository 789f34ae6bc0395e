#include "platform/foundation/Log.h"

#include <glib.h>

#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<std::string*> captures;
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
  {
    std::lock_guard lock(s.mutex);
    for (auto* capture : s.captures) {
      capture->append(line);
      capture->push_back('\n');
    }
    if (!s.captures.empty()) return;
  }
  // GLib's writers read the message up to its end mark.
  const std::string message(line);
  const GLogField fields[] = {
      {"GLIB_DOMAIN", kLogDomain, -1},
      {"PRIORITY", "7", -1},
      {"MESSAGE", message.c_str(), -1},
  };
  g_log_structured_array(G_LOG_LEVEL_DEBUG, fields, G_N_ELEMENTS(fields));
}

void setUpDebugLog(bool verbose) {
  g_log_writer_default_set_use_stderr(TRUE);
  if (!verbose) return;
  const std::string named = g_getenv("G_MESSAGES_DEBUG") ? g_getenv("G_MESSAGES_DEBUG") : "";
  if (named == "all") return;
  g_setenv("G_MESSAGES_DEBUG", named.empty() ? kLogDomain : (named + " " + kLogDomain).c_str(), TRUE);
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
