#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the built qv-client did as a child process.
struct ClientRun {
  int exitCode = -1;
  bool crashed = false;
  std::string out;
  std::string err;
};

// The built qv-client (or another program of the build), started as a child process. `env` entries replace
// or add to this process's environment; its output goes to files in `scratch`.
class ClientProcess {
 public:
  ClientProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const std::filesystem::path& scratch);
  ClientProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env, const std::filesystem::path& scratch);
  // Waits for the child if nobody did.
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int signal);
  ClientRun wait();
  // The run, when the child ends within `limit`; nothing otherwise (the child keeps running).
  std::optional<ClientRun> waitFor(std::chrono::milliseconds limit);
  // Whether the child's stderr holds `text` within `limit`.
  bool waitForError(std::string_view text, std::chrono::milliseconds limit) const;

 private:
  std::filesystem::path scratch_;
  pid_t pid_ = -1;
};

// A program with its arguments, and this process's environment with `env`'s entries replacing or adding to
// it, as execve takes them.
class ExecArguments {
 public:
  ExecArguments(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env);
  ExecArguments(const ExecArguments&) = delete;
  ExecArguments& operator=(const ExecArguments&) = delete;
  char** argv() { return argv_.data(); }
  char** envp() { return envp_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<std::string> env_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

// Whether `file` holds `text` at least `times` times within `limit`.
bool waitForText(const std::filesystem::path& file, std::string_view text, size_t times,
                 std::chrono::milliseconds limit);

// Whether what `file` holds satisfies `done` within `limit` (an absent file holds nothing).
bool waitForFile(const std::filesystem::path& file, const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds limit);

// Starts the client and waits for it.
ClientRun runClient(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                    const std::filesystem::path& scratch);
