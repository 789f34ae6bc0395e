#include "tests/support/TerminalJob.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/ClientProcess.h"

namespace {

void waitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

struct ShellPlan {
  const char* terminal;
  int commands;
  // The test's end of the commands, which the shell must not hold open.
  int commandsWriter;
  char** argv;
  char** envp;
  const char* out;
  const char* err;
  bool foreground;
};

// The shell's part, in the forked child: only calls that are safe after a fork of a threaded process.
[[noreturn]] void runShell(const ShellPlan& plan) {
  close(plan.commandsWriter);
  setsid();
  const int tty = open(plan.terminal, O_RDWR);
  if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(126);
  // A shell changes the terminal's foreground while it is itself in the background.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGTTOU, &ignore, nullptr);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGTTOU, &standard, nullptr);
    dup2(tty, 0);
    dup2(open(plan.out, O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(plan.err, O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    execve(plan.argv[0], plan.argv, plan.envp);
    _exit(127);
  }
  // Set on both sides, as shells do, so neither waits for the other.
  setpgid(job, job);
  if (plan.foreground) tcsetpgrp(tty, job);
  for (;;) {
    char command = 0;
    const ssize_t n = read(plan.commands, &command, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    tcsetpgrp(tty, command == 'f' ? job : getpgrp());
    kill(-job, SIGCONT);
  }
  kill(job, SIGTERM);
  waitForChild(job);
  _exit(0);
}

}  // namespace

TerminalJob::TerminalJob(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::filesystem::path& scratch, bool startInForeground)
    : scratch_(scratch) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const std::string terminal = ptsname(master_);
  ExecArguments exec(QV_CLIENT_PATH, args, env);
  const std::string out = (scratch / "client.out").string();
  const std::string err = (scratch / "client.err").string();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const ShellPlan plan{terminal.c_str(), ends[0],     ends[1],     exec.argv(),
                       exec.envp(),      out.c_str(), err.c_str(), startInForeground};
  const pid_t shell = fork();
  if (shell == 0) runShell(plan);
  close(ends[0]);
  commands_ = ends[1];
  shell_ = shell;
}

TerminalJob::~TerminalJob() {
  // The end of the commands ends the job, then the shell.
  if (commands_ >= 0) close(commands_);
  if (shell_ > 0) waitForChild(shell_);
  if (master_ >= 0) close(master_);
}

void TerminalJob::tell(char command) {
  if (commands_ >= 0) (void)!write(commands_, &command, 1);
}
