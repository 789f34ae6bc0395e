/*
 * These tests check the GIO-based URL opener and network monitor against the real GIO library. For
 * the opener, a small shell script is registered as the handler of a scheme made up for the tests,
 * and the file it writes shows what a launched program received. For the monitor,
 * \"network-changed\" is emitted by hand on GIO's default monitor, so the reports can be checked
 * without touching the network. The opener's answers arrive through the main queue and need a
 * wait, while the monitor's reports are there as soon as the call or the emission returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desktop/GioNetworkMonitor.h"
#include "platform/desktop/GioURLOpener.h"
#include "platform/desktop/GlibDispatchBackend.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::NetworkReachabilityStatus;
using platform::desktop::GioNetworkMonitor;
using platform::desktop::GioURLOpener;

namespace {

// The wrapper gives the process XDG directories of its own; a handler of "qvtest:" is installed there that
// writes the address it was given next to itself.
class GioURLOpenerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Both variables must be set before the run, because a path can't be built from a null
    // pointer. They should name directories for the tests alone, since handlers and defaults are
    // written there.
    const fs::path data = std::getenv("XDG_DATA_HOME");
    const fs::path config = std::getenv("XDG_CONFIG_HOME");
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    const fs::path recorder = data / "qvtest-handler.sh";
    // The script writes to a temporary name and then renames it, so opened.txt appears with its
    // full content and a test may read it as soon as it exists.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                            << "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened.txt\"\n";
    fs::permissions(recorder, fs::perms::owner_all);
    // %u makes the launcher pass a single address as one argument, which is the $1 the script
    // records.
    std::ofstream(data / "applications" / "qvtest-handler.desktop")
        << "[Desktop Entry]\nType=Application\nName=Handler\nExec=" << recorder.string()
        << " %u\nMimeType=x-scheme-handler/qvtest;\nNoDisplay=true\n";
    // This makes the script the default for the scheme, so the lookup doesn't depend on what else
    // is installed.
    std::ofstream(config / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/qvtest=qvtest-handler.desktop\n";
  }
  GioURLOpenerTest() { dispatch.install(); }

  fs::path opened() const { return fs::path(std::getenv("XDG_DATA_HOME")) / "opened.txt"; }

  platform::desktop::GlibDispatchBackend dispatch;
  GioURLOpener opener;
};

TEST_F(GioURLOpenerTest, CanOpenOnlyWhatAnInstalledHandlerTakesAndThePolicyAllows) {
  EXPECT_TRUE(opener.canOpenURL("qvtest://pay?order=1"));
  EXPECT_FALSE(opener.canOpenURL("qvnohandler://pay"));
  // These schemes are refused by the opener's own policy, whatever programs the system has for
  // them.
  EXPECT_FALSE(opener.canOpenURL("file:///etc/passwd"));
  EXPECT_FALSE(opener.canOpenURL("javascript:alert(1)"));
  EXPECT_FALSE(opener.canOpenURL("not an address"));
}

TEST_F(GioURLOpenerTest, OpeningHandsTheAddressAsOneArgumentWithoutAShell) {
  // A file left by an earlier run would end the wait below before this handler had written
  // anything.
  fs::remove(opened());
  const fs::path marker = fs::path(std::getenv("XDG_DATA_HOME")) / "pwned";
  // The address holds characters a shell would act on: the command substitution, the semicolon and
  // the ampersand. If one saw it unquoted, the text received would differ or the marker could
  // appear.
  const std::string address = "qvtest://pay?a=$(touch%20" + marker.string() + ");b=1&c=2";
  // The optional tells \"not answered yet\" from the answer false.
  std::optional<bool> result;
  opener.openURL(address, [&](bool ok) { result = ok; });
  ASSERT_TRUE(platform::runMainQueueUntil([&] { return result.has_value(); }, 10s));
  EXPECT_TRUE(*result);
  // The answer tells of the launch, while the script runs as a process of its own and may finish
  // later, so its file needs a second wait.
  ASSERT_TRUE(platform::runMainQueueUntil([&] { return fs::exists(opened()); }, 10s));
  std::ifstream in(opened());
  const std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(received, address);
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(GioURLOpenerTest, AnAddressWithoutHandlerIsNotOpened) {
  for (const char* address : {"qvnohandler://x", "file:///etc/passwd"}) {
    std::optional<bool> result;
    opener.openURL(address, [&](bool ok) { result = ok; });
    // A refusal also has to be answered through the callback; a silent one would fail here after
    // 10 seconds.
    ASSERT_TRUE(platform::runMainQueueUntil([&] { return result.has_value(); }, 10s));
    EXPECT_FALSE(*result) << address;
  }
}

TEST(GioNetworkMonitorTest, StatusesFollowTheDecisionAvailabilityAndMetering) {
  struct Case {
    bool decided;
    bool available;
    bool metered;
    NetworkReachabilityStatus status;
  };
  // The inputs count in order. Undecided gives Unknown even when a network is available, no
  // network gives NotReachable even when metered, and only then does metering choose between WWAN
  // and WiFi.
  for (const auto& c : std::vector<Case>{
           {false, false, false, NetworkReachabilityStatus::Unknown},
           {false, true, false, NetworkReachabilityStatus::Unknown},
           {true, false, false, NetworkReachabilityStatus::NotReachable},
           {true, false, true, NetworkReachabilityStatus::NotReachable},
           {true, true, true, NetworkReachabilityStatus::ReachableViaWWAN},
           {true, true, false, NetworkReachabilityStatus::ReachableViaWiFi},
       }) {
    EXPECT_EQ(GioNetworkMonitor::statusFor(c.decided, c.available, c.metered), c.status)
        << c.decided << c.available << c.metered;
  }
}

TEST(GioNetworkMonitorTest, UntilGioHasDecidedTheStatusIsNotKnown) {
  GNetworkMonitor* gio = g_network_monitor_get_default();
  // The false says that GIO has not decided yet, so the first report must be Unknown whatever the
  // machine's network is like.
  GioNetworkMonitor monitor(gio, false);
  std::vector<NetworkReachabilityStatus> reports;
  monitor.start([&](NetworkReachabilityStatus status) { reports.push_back(status); });
  ASSERT_EQ(reports, std::vector<NetworkReachabilityStatus>{NetworkReachabilityStatus::Unknown});
  // The portal's monitor tells its first state this way.
  g_signal_emit_by_name(gio, "network-changed", g_network_monitor_get_network_available(gio));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1], NetworkReachabilityStatus::Unknown);
  EXPECT_EQ(reports[1], monitor.currentStatus());
}

TEST(GioNetworkMonitorTest, ADecisionBeforeStartIsNotMissed) {
  GNetworkMonitor* gio = g_network_monitor_get_default();
  GioNetworkMonitor monitor(gio, false);
  // Nobody has called start() yet, so the monitor must be listening from its construction to take
  // in this decision. The single report below then already carries the known status.
  g_signal_emit_by_name(gio, "network-changed", g_network_monitor_get_network_available(gio));
  std::vector<NetworkReachabilityStatus> reports;
  monitor.start([&](NetworkReachabilityStatus status) { reports.push_back(status); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0], NetworkReachabilityStatus::Unknown);
}

TEST(GioNetworkMonitorTest, StartReportsTheCurrentStatusAndStopEndsTheReports) {
  // Made without arguments, the monitor uses a status that is already known, unlike the two tests
  // above.
  GioNetworkMonitor monitor;
  std::vector<NetworkReachabilityStatus> reports;
  monitor.start([&](NetworkReachabilityStatus status) { reports.push_back(status); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front(), monitor.currentStatus());
  EXPECT_NE(reports.front(), NetworkReachabilityStatus::Unknown);
  monitor.stop();
  // The default monitor outlives this one and can still emit; after stop() the emission must add
  // no report.
  g_signal_emit_by_name(g_network_monitor_get_default(), "network-changed", TRUE);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
