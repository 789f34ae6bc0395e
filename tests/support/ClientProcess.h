#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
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

// Starts the client and waits for it.
ClientRun runClient(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                    const std::filesystem::path& scratch);
