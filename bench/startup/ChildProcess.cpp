/*
 * Starts a program with a changed environment, reads its output line by line and collects its exit
 * status and resource usage, with time limits on the reading and the waiting. The child's standard
 * error goes to a log, and its standard output to a pipe or the same log. A started child is
 * reaped once: by wait(), which kills it when the limit passes, or by the destructor, which kills
 * it if wait() was never called. The pipe's read end belongs to the object and closes with it.
 */
#include "bench/startup/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace bench {
namespace {

std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // Inherited entries that are to change are dropped here and added again below if they have a
    // value, so no name appears twice.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve. The
// null at the end marks where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

platform::Error systemError(const std::string& what) {
  return platform::Error::make("bench", errno, what + ": " + std::strerror(errno));
}

}  // namespace

std::optional<ChildExit> reapChild(pid_t pid, std::chrono::milliseconds limit) {
  ChildExit exit;
  bool exited = true;
  // Through syscall(): this C library's pidfd header declares its functions without C linkage.
  if (const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); pidfd >= 0) {
    pollfd ready{pidfd, POLLIN, 0};
    int polled;
    do {
      polled = ::poll(&ready, 1, static_cast<int>(limit.count()));
    } while (polled < 0 && errno == EINTR);
    ::close(pidfd);
    exited = polled > 0;
  }
  // The kill comes before the wait below, which would otherwise block on a child that is still
  // running. The killed child is reaped too, so no zombie is left.
  if (!exited) ::kill(pid, SIGKILL);
  while (::wait4(pid, &exit.status, 0, &exit.usage) < 0 && errno == EINTR) {
  }
  if (!exited) return std::nullopt;
  return exit;
}

platform::Result<std::unique_ptr<ChildProcess>> ChildProcess::start(const std::vector<std::string>& argv,
                                                                    const EnvironmentChanges& changes,
                                                                    const std::filesystem::path& log,
                                                                    bool stdoutPipe) {
  // Everything the child needs is made before the fork, so the child only redirects and executes.
  auto args = argv;
  auto env = environmentWith(changes);
  auto argp = pointersTo(args);
  auto envp = pointersTo(env);
  // Close-on-exec keeps the original descriptors out of the new program; the copies made by dup2
  // do not carry the flag and stay open.
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (logFd < 0) return systemError(log.string());
  const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int pipeFds[2] = {-1, -1};
  if (nullFd < 0 || (stdoutPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0)) {
    // Made before the closes, which could overwrite errno.
    auto error = systemError("pipe");
    ::close(logFd);
    if (nullFd >= 0) ::close(nullFd);
    return error;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Nothing started here outlives a benchmark that was killed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(nullFd, STDIN_FILENO);
    ::dup2(stdoutPipe ? pipeFds[1] : logFd, STDOUT_FILENO);
    ::dup2(logFd, STDERR_FILENO);
    ::execve(argp[0], argp.data(), envp.data());
    // Reached only when execve failed. _exit skips the exit handlers and the output buffers copied
    // from the parent, which would otherwise be written twice.
    _exit(127);
  }
  auto error = pid < 0 ? systemError("fork") : platform::Error{};
  ::close(logFd);
  ::close(nullFd);
  // With the parent's write end still open, reading would never see the end of the output after
  // the child exits.
  if (stdoutPipe) ::close(pipeFds[1]);
  if (pid < 0) {
    if (stdoutPipe) ::close(pipeFds[0]);
    return error;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeFds[0]));
}

ChildProcess::~ChildProcess() {
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (stdout_ >= 0) ::close(stdout_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Text left from an earlier read is searched first, so a line already held is returned without
  // polling.
  for (auto end = pending_.find('\n'); end == std::string::npos; end = pending_.find('\n')) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{stdout_, POLLIN, 0};
    // Once the deadline has passed the timeout is 0, not negative, as a negative one would make
    // poll wait forever.
    const int polled = ::poll(&ready, 1, static_cast<int>(std::max(left.count(), 0L)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    char chunk[512];
    const ssize_t n = ::read(stdout_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // At the end of the output, an unfinished last line is not returned.
    if (n <= 0) return std::nullopt;
    pending_.append(chunk, static_cast<size_t>(n));
  }
  const auto end = pending_.find('\n');
  std::string line = pending_.substr(0, end);
  // What follows the newline is kept: if "launch ...\ntabs ...\n" arrives in one read, the next
  // call returns the tabs line.
  pending_.erase(0, end + 1);
  return line;
}

std::optional<ChildExit> ChildProcess::wait(std::chrono::milliseconds limit) {
  // Set first because reapChild reaps the child even past the limit, and the destructor must not
  // signal an id the system may have given to another process.
  reaped_ = true;
  return reapChild(pid_, limit);
}

}  // namespace bench
