#include "platform/net/NetworkReachability.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/EventLoop.h"
#include "platform/net/NetlinkNetworkMonitor.h"
#include "platform/net/ScriptedNetworkMonitor.h"

using platform::EventLoop;
using platform::NetworkReachability;
using Status = platform::NetworkReachabilityStatus;

class NetworkReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override { loop.install(); }

  void recordInto(NetworkReachability& reachability) {
    reachability.setStatusChangeHandler([this](int status) {
      seen.push_back(status);
      if (!platform::isMainThread()) offMain = true;
    });
  }

  EventLoop loop{EventLoop::Clock::Virtual};
  std::shared_ptr<platform::ScriptedNetworkMonitor> monitor =
      std::make_shared<platform::ScriptedNetworkMonitor>();
  std::vector<int> seen;
  bool offMain = false;
};

TEST_F(NetworkReachabilityTest, ReportsEachChangeOnTheMainQueueInOrder) {
  NetworkReachability reachability(monitor);
  recordInto(reachability);
  EXPECT_EQ(reachability.status(), Status::Unknown);
  // Reported from another thread, as a real monitor does.
  std::thread([&] {
    monitor->setStatus(Status::ReachableViaWiFi);
    monitor->setStatus(Status::ReachableViaWiFi);
    monitor->setStatus(Status::NotReachable);
    monitor->setStatus(Status::ReachableViaWWAN);
  }).join();
  EXPECT_TRUE(seen.empty());
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(offMain);
  EXPECT_TRUE(reachability.isReachable());
  monitor->setStatus(Status::Unknown);
  loop.drain();
  EXPECT_EQ(seen.back(), 0);
  EXPECT_FALSE(reachability.isReachable());
}

TEST_F(NetworkReachabilityTest, AHandlerInstalledLateGetsTheKnownStatus) {
  NetworkReachability reachability(monitor);
  monitor->setStatus(Status::NotReachable);
  recordInto(reachability);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(NetworkReachabilityTest, AMonitorThatCannotTellYetReportsZeroFirst) {
  NetworkReachability reachability(monitor);
  recordInto(reachability);
  loop.drain();
  EXPECT_TRUE(seen.empty());
  monitor->setStatus(Status::Unknown);
  monitor->setStatus(Status::Unknown);
  monitor->setStatus(Status::ReachableViaWiFi);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{0, 3}));
}

TEST_F(NetworkReachabilityTest, AHandlerInstalledAfterAnUndecidedReportGetsZero) {
  NetworkReachability reachability(monitor);
  monitor->setStatus(Status::Unknown);
  recordInto(reachability);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(NetworkReachabilityTest, ANewMonitorsFirstReportCountsEvenWhenItRepeatsTheStatus) {
  NetworkReachability reachability(monitor);
  recordInto(reachability);
  monitor->setStatus(Status::Unknown);
  auto next = std::make_shared<platform::ScriptedNetworkMonitor>();
  reachability.setMonitor(next);
  next->setStatus(Status::Unknown);
  next->setStatus(Status::Unknown);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST_F(NetworkReachabilityTest, TheFirstHandlerStays) {
  NetworkReachability reachability(monitor);
  recordInto(reachability);
  bool secondCalled = false;
  EXPECT_FALSE(reachability.setStatusChangeHandler([&](int) { secondCalled = true; }));
  monitor->setStatus(Status::ReachableViaWiFi);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{3}));
  EXPECT_FALSE(secondCalled);
}

TEST_F(NetworkReachabilityTest, AReplacedMonitorIsNoLongerHeard) {
  NetworkReachability reachability(monitor);
  recordInto(reachability);
  auto next = std::make_shared<platform::ScriptedNetworkMonitor>();
  reachability.setMonitor(next);
  monitor->setStatus(Status::ReachableViaWiFi);
  next->setStatus(Status::ReachableViaWWAN);
  loop.drain();
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(NetworkReachabilityTest, NetlinkMonitorReportsAKnownStatusFromItsOwnThread) {
  EventLoop real(EventLoop::Clock::Real);
  real.install();
  platform::NetlinkNetworkMonitor netlink;
  std::atomic<int> first{-1};
  std::atomic<bool> onMain{false};
  netlink.start([&](Status status) {
    int expected = -1;
    first.compare_exchange_strong(expected, static_cast<int>(status));
    if (platform::isMainThread()) onMain = true;
    platform::DispatchQueue::main().async([] {});
  });
  ASSERT_TRUE(real.runUntil([&] { return first != -1; }));
  netlink.stop();
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3);
  EXPECT_FALSE(onMain);
  EXPECT_EQ(static_cast<int>(platform::NetlinkNetworkMonitor::currentStatus()), first.load());
}
