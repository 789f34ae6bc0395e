/*
 * Starts a program as a child process with its output sent to files, and offers ways to wait for
 * its end or for text it writes. ExecArguments prepares the argument and environment arrays,
 * ClientProcess owns the child until it has been reaped, and the file helpers watch a folder with
 * inotify instead of polling at intervals. The output files lie in the scratch folder, so they can
 * be read while the child still runs.
 */
#include "tests/support/ClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A file that does not exist yet reads as an empty string, which lets waitForFile check before the
// child has created it.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ExecArguments::ExecArguments(const std::filesystem::path& program, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env)
    : args_{program.string()} {
  args_.insert(args_.end(), args.begin(), args.end());
  // The pointers lead into args_, so they are taken only once it is complete; a later insertion
  // could move the strings.
  for (auto& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    // Split at the first '=', so "A=b=c" gives the name "A" and the value "b=c".
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Applied second, so the caller's values replace inherited ones of the same name.
  for (const auto& [k, v] : env) merged[k] = v;
  for (const auto& [k, v] : merged) env_.push_back(k + "=" + v);
  for (auto& e : env_) envp_.push_back(e.data());
  envp_.push_back(nullptr);
}

ClientProcess::ClientProcess(const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env,
                             const std::filesystem::path& scratch)
    : ClientProcess(QV_CLIENT_PATH, args, env, scratch) {}

ClientProcess::ClientProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env,
                             const std::filesystem::path& scratch)
    : scratch_(scratch) {
  ExecArguments exec(program, args, env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 become files, emptied on each start. Unlike a pipe, a file cannot fill up
  // and block a child that nobody is reading from.
  posix_spawn_file_actions_addopen(&actions, 1, (scratch / "client.out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (scratch / "client.err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // posix_spawn returns zero on success; pid_ is set only then, and the other methods treat a
  // value that is not positive as no child.
  if (posix_spawn(&pid, exec.argv()[0], &actions, nullptr, exec.argv(), exec.envp()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

ClientProcess::~ClientProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // A killed child stays in the process table until it is waited for.
    wait();
  }
}

void ClientProcess::signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

ClientRun ClientProcess::wait() {
  ClientRun run;
  if (pid_ <= 0) return run;
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is repeated.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // The number may be given to another process once the child is reaped, so signal() and the
  // destructor must not use it again.
  pid_ = -1;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.crashed = WIFSIGNALED(status);
  run.out = readFile(scratch_ / "client.out");
  run.err = readFile(scratch_ / "client.err");
  return run;
}

namespace {

// Waits until `fd` is readable or `deadline` passed; false on the deadline.
bool pollUntil(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Worked out anew in each round, so interruptions do not lengthen the wait. Less than a
    // millisecond rounds down to zero and counts as passed.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

// Gives nothing when there is no child, no descriptor can be opened or the time runs out. After a
// timeout the child is still running and owned, so it can be waited for again.
std::optional<ClientRun> ClientProcess::waitFor(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return std::nullopt;
  // A process descriptor turns readable when the child ends.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (fd < 0) return std::nullopt;
  const bool ended = pollUntil(fd, std::chrono::steady_clock::now() + limit);
  close(fd);
  if (!ended) return std::nullopt;
  // The child has already ended, so this returns without a delay and collects its status and
  // output.
  return wait();
}

bool ClientProcess::waitForError(std::string_view text, std::chrono::milliseconds limit) const {
  return waitForText(scratch_ / "client.err", text, 1, limit);
}

bool waitForText(const std::filesystem::path& file, std::string_view text, size_t times,
                 std::chrono::milliseconds limit) {
  return waitForFile(
      file,
      [&](const std::string& all) {
        size_t found = 0;
        // Matches do not overlap: "aa" is found twice in "aaaa". The search starts over from the
        // beginning of the file at each check.
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
          ++found;
        return found >= times;
      },
      limit);
}

bool waitForFile(const std::filesystem::path& file, const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const int fd = inotify_init1(IN_CLOEXEC);
  if (fd < 0) return false;
  // The folder's watch hears the file made and written.
  const bool watched = inotify_add_watch(fd, file.parent_path().c_str(), IN_CREATE | IN_MODIFY) >= 0;
  bool found = false;
  // Checked after the watch exists, so no write falls between a check and the wait.
  while (watched && !(found = done(readFile(file))) && pollUntil(fd, deadline)) {
    char events[4096];
    // The events themselves are not looked at; reading them empties the queue so that the next
    // poll waits for something new.
    if (read(fd, events, sizeof events) < 0 && errno != EINTR) break;
  }
  close(fd);
  return found;
}

ClientRun runClient(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                    const std::filesystem::path& scratch) {
  // The temporary lives until wait() has returned, and by then the child is reaped and its
  // destructor has nothing left to kill.
  return ClientProcess(args, env, scratch).wait();
}
