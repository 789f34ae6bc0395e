// Main-loop benchmark: the longest iteration of the client's main loop while it launches to its loaded home
// page and while the user switches tabs, against the 16 ms of one frame. See --help.
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DesktopClient.h"
#include "bench/startup/ChildProcess.h"
#include "bench/startup/PortalRig.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "tools/desktop-driver/DesktopDriver.h"

namespace fs = std::filesystem;

namespace {

// Compared with a strict greater-than, so an iteration of exactly 16 ms still fits the frame and
// 16.1 ms is over it.
constexpr double kFrameMs = 16;
// Applies afresh to each wait of the parent: the launch line, the tabs line and the child's end. A
// round can therefore take up to 3 x 90 s before it is given up.
constexpr std::chrono::milliseconds kRunLimit{90000};

constexpr const char* kUsage = R"(usage: mainloop_bench [--rounds N]

Starts the local portal (qv-portal) on 127.0.0.1 at a free port, then runs --rounds rounds (default 5). A
round runs the client in its desktop window (in a process of its own, HOME and the XDG directories fresh),
waits for the tab bar with its home page loaded, then clicks each of the other tabs in turn and the first
one again, each time waiting for its page. Every iteration of the GLib main loop is timed: from the moment
the loop's poll returned to the moment it polls again, which holds the events, the main-queue tasks, the
layout and the painting it ran.

launch  from the start of the client's main loop work to its home page loaded
tabs    from the first tab click to the last tab's page shown
longest the longest iteration, in ms; over  how many took longer than one frame (16 ms); n  how many ran
Medians of the rounds are printed beside the frame's 16 ms.

Needs a display and, for the client's login store, a Secret Service:
    scripts/with-xvfb.sh scripts/with-keyring.sh build/bench/mainloop/mainloop_bench
)";

// Filled by add() in the client's process; the parent fills the same fields from the printed line
// instead.
struct Phase {
  double longestMs = 0;
  int over = 0;
  int iterations = 0;

  void add(double ms) {
    longestMs = std::max(longestMs, ms);
    // The comparison adds 1 or 0: iterations of 4, 16 and 21.5 ms give over = 1, iterations = 3
    // and longestMs = 21.5.
    over += ms > kFrameMs;
    ++iterations;
  }
};

// The poll function has no data of its own: what it times goes to the phase in force.
Phase* timedPhase = nullptr;
// Empty until the first poll has returned, so the first call of timedPoll has no interval to
// record.
std::optional<std::chrono::steady_clock::time_point> pollReturned;

gint timedPoll(GPollFD* fds, guint count, gint timeout) {
  const auto before = std::chrono::steady_clock::now();
  if (pollReturned && timedPhase)
    timedPhase->add(std::chrono::duration<double, std::milli>(before - *pollReturned).count());
  const gint ready = g_poll(fds, count, timeout);
  // Read after g_poll, so the time the loop slept waiting for events is left out.
  pollReturned = std::chrono::steady_clock::now();
  return ready;
}

// One run of the client in this process; prints "launch L O N" and "tabs L O N".
int runOnce(const fs::path& settings) {
  if (!QVConst::load(settings)) {
    std::fprintf(stderr, "mainloop_bench: cannot load %s\n", settings.c_str());
    return 1;
  }
  Phase launch;
  Phase tabs;
  // Set by the driver's failure callback. It is kept apart from the application's status because
  // the loop can end with status 0 after a failed step.
  bool failed = false;
  DesktopDriver driver(fs::temp_directory_path() / "qv-mainloop-bench-shots", [&](const std::string& what) {
    std::fprintf(stderr, "mainloop_bench: %s\n", what.c_str());
    failed = true;
  });
  bool started = false;
  platform::desktop::DesktopRunOptions run;
  run.windowShown = [&](platform::desktop::DesktopWindow& window) {
    driver.attach(window);
    // The callback attaches the driver to whichever window is shown, but the steps are queued for
    // the first one alone; a second queueing would click the tabs twice.
    if (std::exchange(started, true)) return;
    // Queued so that this callback returns before the steps run. The references stay valid because
    // runOnce does not leave runDesktopApplication until the application ends.
    platform::DispatchQueue::main().async([&] {
      const auto showsTab = [&](size_t index, const char* path) {
        // The index and path are copied, since the returned condition is evaluated after showsTab
        // has returned.
        return [&driver, index, path] {
          auto bar = driver.tabBar();
          return bar && bar->selectedIndex() == static_cast<int>(index) && driver.showsPage(path);
        };
      };
      if (driver.waitFor("the tab bar with its home page", showsTab(0, "/"))) {
        // From here intervals count as tab switching. If the home page never came, this is skipped
        // and the tabs phase stays at zero.
        timedPhase = &tabs;
        constexpr const char* kPaths[] = {"/", "/games/", "/gift/", "/news/", "/my/"};
        // Tab 0 is already selected, so it comes last, which makes going back to it a real switch.
        // Index 2, for example, waits until tab 2 is selected and "/gift/" is shown.
        for (size_t index : {1, 2, 3, 4, 0}) {
          if (!driver.clickTab(index) || !driver.waitFor(kPaths[index], showsTab(index, kPaths[index])))
            break;
        }
      }
      // Stops the recording before quitting, so that the shutdown's iterations do not count as tab
      // switching.
      timedPhase = nullptr;
      driver.quit();
    });
  };
  // A null context means GLib's default one. This has to precede the run, or the first iterations
  // would go untimed.
  g_main_context_set_poll_func(nullptr, timedPoll);
  timedPhase = &launch;
  // The launch phase ends when the steps begin: the home page has loaded by then.
  const int status = app::runDesktopApplication(run);
  if (failed || status != 0) return 1;
  // The parent reads these lines by position, launch first, with a matching sscanf; a change of
  // order or fields has to be made in both places.
  std::printf("launch %.3f %d %d\ntabs %.3f %d %d\n", launch.longestMs, launch.over, launch.iterations,
              tabs.longestMs, tabs.over, tabs.iterations);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The mode in which the parent starts this same program again. It returns before a portal is
    // started, as the parent's portal serves the child.
    if (arg == "--one-run" && i + 1 < argc) return runOnce(argv[i + 1]);
    char* end = nullptr;
    // The tests run left to right, so `end` is set before it is read. "5x" stops at the x and "0"
    // is below 1; both print the usage and give status 2.
    if (arg != "--rounds" || i + 1 >= argc ||
        (rounds = static_cast<int>(std::strtol(argv[++i], &end, 10))) < 1 || *end != '\0') {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  auto rig = bench::PortalRig::start(QV_PORTAL_PATH, fs::path(QV_RESOURCES_DIR) / "qv-config.json");
  if (!rig) {
    std::fprintf(stderr, "mainloop_bench: %s\n", rig.error().description.c_str());
    return 1;
  }
  std::printf("home page %s; %d rounds; one frame is %.0f ms\n", rig.value()->portal().baseAddress().c_str(),
              rounds, kFrameMs);
  std::vector<Phase> launches;
  std::vector<Phase> switches;
  for (int round = 0; round < rounds; ++round) {
    // A name with no value is removed from the child's environment, so a setting in the user's
    // shell does not reach the client.
    bench::EnvironmentChanges changes = {{"QV_AUDIO_SINK", "fakesink"}, {"QV_SCREENSHOT_DIR", std::nullopt}};
    const fs::path log = rig.value()->freshRun(changes) / "output.log";
    // Standard output comes back through a pipe for the two result lines, while standard error
    // goes to the log named in the failure messages.
    auto child = bench::ChildProcess::start({argv[0], "--one-run", rig.value()->settingsFile().string()},
                                            changes, log, true);
    if (!child) {
      std::fprintf(stderr, "mainloop_bench: %s\n", child.error().description.c_str());
      return 1;
    }
    Phase phases[2];
    for (auto& phase : phases) {
      const auto line = child.value()->readLine(kRunLimit);
      char name[16] = {};
      // At most 15 characters fit `name` with its terminator. A line with fewer than four fields
      // counts as a failed run.
      if (!line || std::sscanf(line->c_str(), "%15s %lf %d %d", name, &phase.longestMs, &phase.over,
                               &phase.iterations) != 4) {
        std::fprintf(stderr, "mainloop_bench: the client's run failed; see %s\n", log.c_str());
        return 1;
      }
    }
    const auto exit = child.value()->wait(kRunLimit);
    if (!exit) {
      std::fprintf(stderr, "mainloop_bench: the client did not end; see %s\n", log.c_str());
      return 1;
    }
    std::printf("round %d: launch longest %6.2f ms, %d over of %d; tabs longest %6.2f ms, %d over of %d\n",
                round + 1, phases[0].longestMs, phases[0].over, phases[0].iterations, phases[1].longestMs,
                phases[1].over, phases[1].iterations);
    std::fflush(stdout);
    launches.push_back(phases[0]);
    switches.push_back(phases[1]);
  }
  // Each figure gets its own median, so the three numbers of one printed line may come from
  // different rounds.
  const auto medianOf = [](const std::vector<Phase>& phases, auto figure) {
    std::vector<double> values;
    for (const auto& p : phases) values.push_back(figure(p));
    return bench::median(values);
  };
  for (const auto& [label, phases] : {std::pair{"launch", &launches}, std::pair{"tabs", &switches}}) {
    std::printf("median %-6s longest %6.2f ms (frame %.0f ms)  over %.0f  n %.0f\n", label,
                medianOf(*phases, [](const Phase& p) { return p.longestMs; }), kFrameMs,
                medianOf(*phases, [](const Phase& p) { return static_cast<double>(p.over); }),
                medianOf(*phases, [](const Phase& p) { return static_cast<double>(p.iterations); }));
  }
  return 0;
}
