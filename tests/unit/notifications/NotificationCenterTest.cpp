#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenterTest, ObserversOfTheNameRunInOrderUntilTheirObservationGoes) {
  NotificationCenter center;
  std::vector<std::string> calls;
  auto a = center.addObserver("foreground", [&](const Notification& n) { calls.push_back("a:" + n.name); });
  auto other = center.addObserver("background", [&](const Notification&) { calls.push_back("other"); });
  {
    auto b = center.addObserver("foreground", [&](const Notification& n) {
      calls.push_back("b:" + n.userInfo.value("k", std::string()));
    });
    center.post("foreground", {{"k", "v"}});
  }
  center.post("foreground");
  a.reset();
  center.post("foreground");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:foreground", "b:v", "a:foreground"}));
}

TEST(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledByIt) {
  NotificationCenter center;
  int second = 0;
  NotificationCenter::Observation b;
  auto a = center.addObserver("n", [&](const Notification&) { b.reset(); });
  b = center.addObserver("n", [&](const Notification&) { ++second; });
  center.post("n");
  EXPECT_EQ(second, 0);
}

TEST(NotificationCenterTest, PostsFromManyThreads) {
  NotificationCenter center;
  std::atomic<int> count{0};
  auto a = center.addObserver("n", [&](const Notification&) { ++count; });
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int j = 0; j < 100; ++j) center.post("n");
      auto temp = center.addObserver("n", [](const Notification&) {});
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(count, 400);
}
