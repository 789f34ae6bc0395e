/*
 * Starts one program in a fresh run directory, times it up to its loaded message and its exit, and
 * clears away the processes it leaves behind. A TreeSampler reads the memory of its process tree
 * meanwhile. All waits draw on a single deadline, and errors are returned only after the cleanup,
 * so a failed run leaves no strays either.
 */
#include "bench/startup/StartupRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Compared with a whole line, so a line with anything before or after this text does not count.
constexpr const char* kLoaded = "home page loaded";
constexpr std::chrono::milliseconds kSampleInterval{20};

// The children of this process, spared aside, read from every process's stat line.
std::vector<pid_t> childrenBut(pid_t spared) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    // "pid (name) state ppid ...": the name may hold anything, so the fields are read after its last ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    // From "41 (a) b) S 7 ..." the text " S 7 ..." is left, which gives the state S and the parent
    // 7.
    char state;
    pid_t parent = 0;
    fields >> state >> parent;
    const pid_t pid = std::stoi(name);
    if (parent == ::getpid() && pid != spared) children.push_back(pid);
  }
  return children;
}

// Standard output goes to the pipe in these runs, so the log holds standard error. Its last 2000
// bytes at most are quoted.
std::string tailOf(const fs::path& log) {
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace

platform::Result<StartupCost> measureStartup(const std::vector<std::string>& argv, EnvironmentChanges changes,
                                             PortalRig& rig, std::chrono::milliseconds limit) {
  // Done before the clock starts, so that making directories is not timed. `changes` is a copy,
  // and the caller's map does not pick up this run's paths.
  const fs::path log = rig.freshRun(changes) / "output.log";
  const pid_t spared = rig.portal().pid();

  const auto begin = Clock::now();
  const auto deadline = begin + limit;
  // If loading took 1500 of 60000 ms, the exit may take 58500. Past the deadline this gives 0
  // rather than a negative time, and a wait then kills what is still running.
  const auto left = [&] {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                    std::chrono::milliseconds(0));
  };
  auto process = ChildProcess::start(argv, changes, log, true);
  if (!process) return process.error();
  TreeSampler sampler(process.value()->pid(), kSampleInterval);
  std::optional<std::string> line;
  do {
    line = process.value()->readLine(left());
  } while (line && *line != kLoaded);
  const auto loaded = Clock::now();
  const auto exit = process.value()->wait(left());
  const auto end = Clock::now();

  StartupCost cost;
  // Stopped after `end` is taken, so that joining the thread and the last reading do not add to
  // the exit time.
  cost.tree = sampler.stop();
  cost.seconds = std::chrono::duration<double>(loaded - begin).count();
  cost.exitSeconds = std::chrono::duration<double>(end - begin).count();
  // Reaping a process can hand its own children over to this one, so the list is read again until
  // only the portal is left.
  for (auto children = childrenBut(spared); !children.empty(); children = childrenBut(spared)) {
    for (pid_t pid : children) {
      reapChild(pid, left());
    }
  }
  const std::string program = fs::path(argv.front()).filename();
  if (!line) {
    return platform::Error::make("bench", 0,
                                 program + " never said it had loaded; its output:\n" + tailOf(log));
  }
  if (!exit) {
    return platform::Error::make("bench", 0,
                                 program + " did not end within the limit; its output:\n" + tailOf(log));
  }
  // The status is the raw one from waitpid: an exit code of 1 appears in the message as 256, and
  // death by a signal is a failure as well.
  if (!WIFEXITED(exit->status) || WEXITSTATUS(exit->status) != 0) {
    return platform::Error::make(
        "bench", exit->status,
        program + " failed (status " + std::to_string(exit->status) + "); its output:\n" + tailOf(log));
  }
  cost.peakKiB = exit->usage.ru_maxrss;
  return cost;
}

}  // namespace bench
