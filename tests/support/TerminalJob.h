#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The built qv-client as a job of a terminal (a pseudo-terminal), under a stand-in shell: a child process
// that leads the terminal's session, starts the client in a process group of its own and, as "fg" and "bg"
// do, gives the terminal's foreground to the job or takes it back and continues the job. `env` entries
// replace or add to this process's environment; the client's output goes to "client.out" and "client.err"
// in `scratch`. At the end the job is sent SIGTERM and both are waited for.
class TerminalJob {
 public:
  TerminalJob(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
              const std::filesystem::path& scratch, bool startInForeground);
  ~TerminalJob();
  TerminalJob(const TerminalJob&) = delete;
  TerminalJob& operator=(const TerminalJob&) = delete;

  bool started() const { return shell_ > 0; }
  void foreground() { tell('f'); }
  void background() { tell('b'); }
  std::filesystem::path errorFile() const { return scratch_ / "client.err"; }

 private:
  void tell(char command);

  std::filesystem::path scratch_;
  // The pseudo-terminal's master side, kept open while the shell lives: closed, the terminal hangs up.
  int master_ = -1;
  pid_t shell_ = -1;
  int commands_ = -1;
};
