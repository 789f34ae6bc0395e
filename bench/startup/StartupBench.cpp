// Start-up benchmark: from process start to the home page's load finished, the client against a bare
// WebKitGTK window loading the same page from the same local portal. See --help.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/startup/PortalRig.h"
#include "bench/startup/StartupRun.h"

namespace fs = std::filesystem;

namespace {

// One limit for a whole run: loading, exit and the reaping of what is left share it.
constexpr std::chrono::milliseconds kRunLimit{60000};

// Goes to standard output for --help and to standard error for bad arguments. The defaults and the
// 20 ms named in it repeat values set in main() and in StartupRun.cpp, so they have to be changed
// together.
constexpr const char* kUsage = R"(usage: startup_bench [--rounds N] [--warmup N]

Starts the local portal (qv-portal) on 127.0.0.1 at a free port, with its accounts in a temporary directory,
then runs --rounds rounds (default 5) after --warmup rounds that are not counted (default 1). A round
starts the client (qv-client --backend desktop, QV_QUIT_AFTER_HOME_LOAD=1) and a bare WebKitGTK window
(bare-web-window) on the portal's home page, one after the other, the order swapped every round; each
program runs with HOME and the XDG data, config and cache directories fresh and empty. Both end once the
home page's load has finished.

load    wall seconds from just before the start to the moment the program says "home page loaded" on its
        standard output (the client with QV_QUIT_AFTER_HOME_LOAD set, the bare window always)
exit    the same to the program's exit: its teardown included
peak    wait4's ru_maxrss of the program started: the largest single process among itself and those of its
        children it reaped itself (a maximum, not a sum). WebKit's web and network processes are its
        children but mostly outlive it for a moment; they are then reaped here (a child subreaper) and are
        in no wait4 figure of the program's
tree    the largest sum of the resident memory (VmRSS) of the program and all its descendants, read from
        /proc every 20 ms while they run (a child not yet running a program of its own is left out): a
        lower bound of the tree's peak
peaks   the sum of every one of those processes' own peak (VmHWM) as last read: peaks that need not
        coincide, an upper bound. Pages shared between processes (WebKit's libraries) count in each
Medians are printed, and the medians of the rounds' client/bare ratios.

Needs a display and, for the client's login store, a Secret Service:
    scripts/with-xvfb.sh scripts/with-keyring.sh build/bench/startup/startup_bench
The figures of one program can be checked from outside with /usr/bin/time -v: its elapsed time is the exit
figure, its "Maximum resident set size" the peak one.
)";

// The two runs of one round, kept as a pair so that a ratio compares programs measured close
// together.
struct Sample {
  bench::StartupCost client;
  bench::StartupCost bare;
};

// `value` picks one number out of a sample, which lets the plain medians and the ratios share this
// loop.
template <typename F>
double medianOf(const std::vector<Sample>& samples, F value) {
  std::vector<double> values;
  for (const auto& s : samples) values.push_back(value(s));
  return bench::median(values);
}

double mib(long kib) {
  return static_cast<double>(kib) / 1024;
}

// This and the four functions below have the same signature, so that printMedians() and the ratios
// in main() can take each of them as a function pointer.
double loadSeconds(const bench::StartupCost& c) {
  return c.seconds;
}
double exitSeconds(const bench::StartupCost& c) {
  return c.exitSeconds;
}
double peakMiB(const bench::StartupCost& c) {
  return mib(c.peakKiB);
}
double treeMiB(const bench::StartupCost& c) {
  return mib(c.tree.peakOfSumKiB);
}
double peaksMiB(const bench::StartupCost& c) {
  return mib(c.tree.sumOfPeaksKiB);
}

// `side` is a pointer to member that selects the client or the bare half of every sample. Each
// figure gets a median of its own, so the numbers in one line may come from different rounds.
void printMedians(const char* label, const std::vector<Sample>& samples, bench::StartupCost Sample::*side) {
  const auto of = [&](double (*figure)(const bench::StartupCost&)) {
    return medianOf(samples, [&](const Sample& s) { return figure(s.*side); });
  };
  std::printf("  %-6s load %6.3f s  exit %6.3f s  peak %6.1f MiB  tree %6.1f MiB  peaks %6.1f MiB\n", label,
              of(loadSeconds), of(exitSeconds), of(peakMiB), of(treeMiB), of(peaksMiB));
}

// Accepts 0 to 1000 and leaves `out` as it was on failure. "12x" is refused because parsing stops
// at the x, and a number too large for long is clamped by strtol and then fails the upper bound,
// so the cast to int cannot overflow.
bool parseCount(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 1000) return false;
  out = static_cast<int>(value);
  return true;
}

// Uses the column widths of printMedians() so that rounds and medians line up; the process count
// is shown only here.
void printRow(const char* label, const bench::StartupCost& c) {
  std::printf(
      "  %-6s load %6.3f s  exit %6.3f s  peak %6.1f MiB  tree %6.1f MiB  peaks %6.1f MiB  (%d processes)\n",
      label, c.seconds, c.exitSeconds, peakMiB(c), treeMiB(c), peaksMiB(c), c.tree.processes);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  int warmup = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool known = arg == "--rounds" || arg == "--warmup";
    // The order of the tests matters: the bound is checked before argv[++i] reads the value, and
    // that increment also makes the loop skip the value as an option.
    if (!known || i + 1 >= argc || !parseCount(argv[++i], arg == "--rounds" ? rounds : warmup)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // parseCount() lets 0 through, which is fine for warm-ups, but without a counted round there
  // would be nothing to take a median of.
  if (rounds < 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The rig has to live until the last run is over, because its destructor stops the portal and
  // deletes the settings file the client is started with.
  auto rig = bench::PortalRig::start(QV_PORTAL_PATH, fs::path(QV_RESOURCES_DIR) / "qv-config.json");
  if (!rig) {
    std::fprintf(stderr, "startup_bench: %s\n", rig.error().description.c_str());
    return 1;
  }
  const std::string home = rig.value()->portal().baseAddress();
  const fs::path settingsFile = rig.value()->settingsFile();
  const std::vector<std::string> client = {QV_CLIENT_PATH, "--backend", "desktop", "--config",
                                           settingsFile.string()};
  const std::vector<std::string> bare = {QV_BARE_WINDOW_PATH, home};
  // The empty value removes QV_SCREENSHOT_DIR should this process have it set. The bare window
  // gets no changes from here, only the directories that measureStartup() adds for both programs.
  const bench::EnvironmentChanges clientEnv = {
      {"QV_QUIT_AFTER_HOME_LOAD", "1"}, {"QV_SCREENSHOT_DIR", std::nullopt}, {"QV_AUDIO_SINK", "fakesink"}};

  std::printf("home page %s; %d rounds after %d warm-up rounds\n", home.c_str(), rounds, warmup);
  std::vector<Sample> samples;
  // Warm-up rounds have negative numbers: with the defaults the loop runs from -1 to 4, and the
  // rounds from 0 on are counted.
  for (int round = -warmup; round < rounds; ++round) {
    Sample sample;
    // Adding `warmup` counts from 0, which keeps the remainder from being negative. With one
    // warm-up, round -1 starts with the client and round 0 with the bare window.
    const bool clientFirst = (round + warmup) % 2 == 0;
    for (const bool isClient : {clientFirst, !clientFirst}) {
      const auto cost =
          bench::measureStartup(isClient ? client : bare, isClient ? clientEnv : bench::EnvironmentChanges{},
                                *rig.value(), kRunLimit);
      // One failed run ends the whole benchmark, even in a warm-up round, so no median is built on
      // partial data.
      if (!cost) {
        std::fprintf(stderr, "startup_bench: %s\n", cost.error().description.c_str());
        return 1;
      }
      (isClient ? sample.client : sample.bare) = cost.value();
    }
    if (round < 0) {
      std::printf("warm-up round done\n");
      continue;
    }
    std::printf("round %d (%s first)\n", round + 1, clientFirst ? "client" : "bare");
    printRow("client", sample.client);
    printRow("bare", sample.bare);
    // Shows each round as it finishes even when standard output is a file or a pipe, which is
    // buffered in blocks.
    std::fflush(stdout);
    samples.push_back(sample);
  }

  std::printf("median\n");
  printMedians("client", samples, &Sample::client);
  printMedians("bare", samples, &Sample::bare);
  // Divides within each round before taking the median, which is not the ratio of the two medians.
  // Client 2, 4, 9 against bare 1, 4, 3 gives the ratios 2, 1, 3 and so 2, while the medians 4 and
  // 3 would give 1.33.
  const auto ratio = [&](double (*figure)(const bench::StartupCost&)) {
    return medianOf(samples, [&](const Sample& s) { return figure(s.client) / figure(s.bare); });
  };
  std::printf(
      "client/bare (median of the rounds' ratios): load %.2f  exit %.2f  peak %.2f  tree %.2f  peaks %.2f\n",
      ratio(loadSeconds), ratio(exitSeconds), ratio(peakMiB), ratio(treeMiB), ratio(peaksMiB));
  return 0;
}
