// Idle benchmark: the processor time the client takes while it shows its loaded home page and nothing
// happens, against a bare WebKitGTK window showing the same page. See --help.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/startup/ChildProcess.h"
#include "bench/startup/PortalRig.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kLoadLimit{60000};
constexpr std::chrono::milliseconds kExitLimit{20000};

constexpr const char* kUsage = R"(usage: idle_bench [--rounds N] [--seconds S] [--settle S]

Starts the local portal (qv-portal) on 127.0.0.1 at a free port, then runs --rounds rounds (default 3). A
round starts the client (qv-client --backend desktop, QV_ANNOUNCE_HOME_LOAD=1) and a bare WebKitGTK window
(bare-web-window --stay) on the portal's home page, one after the other, the order swapped every round,
each with HOME and the XDG directories fresh and empty. Once a program says its home page has loaded, it is
left alone for --settle seconds (default 2), then its processor time is read over --seconds seconds
(default 20), and it is stopped.

ui      the program's own process: user and system time of all its threads, from its CPU-time clock,
        in per cent of one core
tree    the same summed over it and its descendants (WebKit's web and network processes) that live
        through the whole measured span
Medians are printed, and the medians of the rounds' client/bare ratios.

Needs a display and, for the client's login store, a Secret Service:
    scripts/with-xvfb.sh scripts/with-keyring.sh build/bench/idle/idle_bench
)";

struct Idle {
  double uiPercent = 0;
  double treePercent = 0;
};

struct Sample {
  Idle client;
  Idle bare;
};

// The parent of a process, from its stat line; 0 when it is gone.
pid_t parentOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // "pid (name) state ppid ...": the name may hold anything, so the fields are read after its last ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  char state;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

// The process and every descendant of it.
std::vector<pid_t> treeOf(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> all;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    all.emplace_back(pid, parentOf(pid));
  }
  std::vector<pid_t> tree{root};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [pid, parent] : all) {
      if (parent == tree[i]) tree.push_back(pid);
    }
  }
  return tree;
}

// Processor time a process has used, in nanoseconds; none when it cannot be read (it is gone).
std::optional<int64_t> cpuNanoseconds(pid_t pid) {
  clockid_t clock;
  if (clock_getcpuclockid(pid, &clock) != 0) return std::nullopt;
  timespec time{};
  if (clock_gettime(clock, &time) != 0) return std::nullopt;
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

double percentOf(int64_t nanoseconds, std::chrono::duration<double> span) {
  return 100.0 * static_cast<double>(nanoseconds) / 1e9 / span.count();
}

// Starts the program, waits for its home page, lets it settle, reads its processor time over `span` and
// stops it.
platform::Result<Idle> measureIdle(const std::vector<std::string>& argv, bench::EnvironmentChanges changes,
                                   bench::PortalRig& rig, std::chrono::duration<double> settle,
                                   std::chrono::duration<double> span) {
  const fs::path log = rig.freshRun(changes) / "output.log";
  const std::string program = fs::path(argv.front()).filename();
  auto started = bench::ChildProcess::start(argv, changes, log, true);
  if (!started) return started.error();
  auto& process = *started.value();
  const auto deadline = std::chrono::steady_clock::now() + kLoadLimit;
  std::optional<std::string> line;
  do {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    line = process.readLine(std::max(left, std::chrono::milliseconds(0)));
  } while (line && *line != "home page loaded");
  if (!line)
    return platform::Error::make("bench", 0, program + " never said it had loaded; see " + log.string());
  std::this_thread::sleep_for(settle);

  const auto tree = treeOf(process.pid());
  std::vector<std::optional<int64_t>> before;
  for (pid_t pid : tree) before.push_back(cpuNanoseconds(pid));
  const auto begin = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  std::vector<std::optional<int64_t>> after;
  for (pid_t pid : tree) after.push_back(cpuNanoseconds(pid));
  const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - begin;

  Idle idle;
  int64_t treeNanoseconds = 0;
  for (size_t i = 0; i < tree.size(); ++i) {
    if (!before[i] || !after[i]) continue;
    const int64_t used = *after[i] - *before[i];
    treeNanoseconds += used;
    if (i == 0) idle.uiPercent = percentOf(used, measured);
  }
  idle.treePercent = percentOf(treeNanoseconds, measured);
  if (!before.front() || !after.front())
    return platform::Error::make("bench", 0, program + " ended while it was measured; see " + log.string());

  ::kill(process.pid(), SIGTERM);
  const auto exit = process.wait(kExitLimit);
  if (!exit)
    return platform::Error::make("bench", 0, program + " did not end when asked; see " + log.string());
  // What outlives it (WebKit's helpers) is reparented here and reaped.
  for (pid_t pid : tree) {
    if (pid != process.pid() && parentOf(pid) == ::getpid()) bench::reapChild(pid, kExitLimit);
  }
  return idle;
}

bool parseNumber(const char* text, double& out) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || !(value >= 0) || value > 3600) return false;
  out = value;
  return true;
}

void printRow(const char* label, const Idle& idle) {
  std::printf("  %-6s ui %7.3f %% of a core  tree %7.3f %%\n", label, idle.uiPercent, idle.treePercent);
}

}  // namespace

int main(int argc, char** argv) {
  double rounds = 3;
  double seconds = 20;
  double settle = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    double* value = arg == "--rounds"    ? &rounds
                    : arg == "--seconds" ? &seconds
                    : arg == "--settle"  ? &settle
                                         : nullptr;
    if (!value || i + 1 >= argc || !parseNumber(argv[++i], *value)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (rounds < 1 || seconds <= 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  auto rig = bench::PortalRig::start(QV_PORTAL_PATH, fs::path(QV_RESOURCES_DIR) / "qv-config.json");
  if (!rig) {
    std::fprintf(stderr, "idle_bench: %s\n", rig.error().description.c_str());
    return 1;
  }
  const std::string home = rig.value()->portal().baseAddress();
  const fs::path settingsFile = rig.value()->settingsFile();
  const std::vector<std::string> client = {QV_CLIENT_PATH, "--backend", "desktop", "--config",
                                           settingsFile.string()};
  const std::vector<std::string> bare = {QV_BARE_WINDOW_PATH, "--stay", home};
  const bench::EnvironmentChanges clientEnv = {{"QV_ANNOUNCE_HOME_LOAD", "1"},
                                               {"QV_QUIT_AFTER_HOME_LOAD", std::nullopt},
                                               {"QV_SCREENSHOT_DIR", std::nullopt},
                                               {"QV_AUDIO_SINK", "fakesink"}};

  std::printf("home page %s; %d rounds of %.0f s after %.0f s to settle\n", home.c_str(),
              static_cast<int>(rounds), seconds, settle);
  std::vector<Sample> samples;
  for (int round = 0; round < static_cast<int>(rounds); ++round) {
    Sample sample;
    const bool clientFirst = round % 2 == 0;
    for (const bool isClient : {clientFirst, !clientFirst}) {
      auto idle = measureIdle(isClient ? client : bare, isClient ? clientEnv : bench::EnvironmentChanges{},
                              *rig.value(), std::chrono::duration<double>(settle),
                              std::chrono::duration<double>(seconds));
      if (!idle) {
        std::fprintf(stderr, "idle_bench: %s\n", idle.error().description.c_str());
        return 1;
      }
      (isClient ? sample.client : sample.bare) = idle.value();
    }
    std::printf("round %d (%s first)\n", round + 1, clientFirst ? "client" : "bare");
    printRow("client", sample.client);
    printRow("bare", sample.bare);
    std::fflush(stdout);
    samples.push_back(sample);
  }

  const auto of = [&](auto figure) {
    std::vector<double> values;
    for (const auto& s : samples) values.push_back(figure(s));
    return bench::median(values);
  };
  std::printf("median\n");
  printRow("client", Idle{of([](const Sample& s) { return s.client.uiPercent; }),
                          of([](const Sample& s) { return s.client.treePercent; })});
  printRow("bare", Idle{of([](const Sample& s) { return s.bare.uiPercent; }),
                        of([](const Sample& s) { return s.bare.treePercent; })});
  // A bare window may use next to no time: its figure counts as at least 0.0001 % of a core.
  const auto ratio = [](double client, double bare) { return client / std::max(bare, 1e-4); };
  std::printf("client/bare (median of the rounds' ratios): ui %.2f  tree %.2f\n",
              of([&](const Sample& s) { return ratio(s.client.uiPercent, s.bare.uiPercent); }),
              of([&](const Sample& s) { return ratio(s.client.treePercent, s.bare.treePercent); }));
  return 0;
}
