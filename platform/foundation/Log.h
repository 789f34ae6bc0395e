#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The GLib log domain of the debug output: G_MESSAGES_DEBUG=qv-client (or "all") shows it.
inline constexpr char kLogDomain[] = "qv-client";

// The one debug-output sink: a debug-level message of the GLib log under kLogDomain, which GLib's default
// writer shows only when G_MESSAGES_DEBUG names the domain (or is "all"). Callers never pass a password, a
// token or a cookie value.
void debugLog(std::string_view line);

// For the start of an executable's main(), before any thread exists (both change process-wide settings):
// GLib's writer sends every message to stderr, keeping stdout for what the executable prints, and with
// `verbose` G_MESSAGES_DEBUG is made to name kLogDomain too.
void setUpDebugLog(bool verbose);

using LogSink = std::function<void(std::string_view)>;

// Captures the debug output while it lives; tests read what was written. Captured lines go nowhere else.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const;
  bool contains(std::string_view needle) const;

 private:
  struct State;
  State* state_;
};

}  // namespace platform
