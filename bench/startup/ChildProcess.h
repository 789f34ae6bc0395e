#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace bench {

// Names set (a value) or removed (none) in a child's environment; the rest is this process's own.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// How a reaped child ended: the status as waitpid gives it, and its rusage with the children it reaped
// itself folded in.
struct ChildExit {
  int status = 0;
  struct rusage usage {};
};

// Waits at most `limit` for the exit of the child `pid` and reaps it. None when the limit passed first; the
// child is then killed and reaped.
std::optional<ChildExit> reapChild(pid_t pid, std::chrono::milliseconds limit);

// A started program, killed and reaped at the end unless it was reaped before. Its standard input is empty;
// its standard error goes to `log`, and so does its standard output unless `stdoutPipe` asks for a pipe.
class ChildProcess {
 public:
  static platform::Result<std::unique_ptr<ChildProcess>> start(const std::vector<std::string>& argv,
                                                               const EnvironmentChanges& changes,
                                                               const std::filesystem::path& log,
                                                               bool stdoutPipe = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next line it writes on the pipe of its standard output, without the newline; none at the end of its
  // output, or when no line came within `limit`.
  std::optional<std::string> readLine(std::chrono::milliseconds limit);
  // reapChild, once.
  std::optional<ChildExit> wait(std::chrono::milliseconds limit);

 private:
  ChildProcess(pid_t pid, int out) : pid_(pid), stdout_(out) {}

  pid_t pid_;
  int stdout_;
  std::string pending_;
  bool reaped_ = false;
};

}  // namespace bench
