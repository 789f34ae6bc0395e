#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The one debug-output sink (stderr by default). Callers never pass a password, a token or a cookie value.
void debugLog(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// Captures the debug output while it lives; tests read what was written.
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
