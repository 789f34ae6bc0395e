/*
 * Checks that runMainQueueUntil runs main-queue work until its condition holds or its limit
 * passes, on virtual time, on real time and with no loop installed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/EventLoop.h"

using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::EventLoop;
using platform::runMainQueueUntil;

TEST(MainQueueWait, VirtualTimeRunsTimersUpToTheLimitOnly) {
  EventLoop loop(EventLoop::Clock::Virtual);
  loop.install();
  bool early = false;
  bool late = false;
  DispatchQueue::main().after(400ms, [&] { early = true; });
  DispatchQueue::main().after(1500ms, [&] { late = true; });
  // The 400 ms timer lies within the limit and runs; the 1500 ms one does not, and the clock stops
  // at exactly 1 s.
  EXPECT_FALSE(runMainQueueUntil([&] { return late; }, 1s));
  EXPECT_TRUE(early);
  EXPECT_FALSE(late);
  EXPECT_EQ(loop.now(), 1s);
}

TEST(MainQueueWait, StopsAsSoonAsDoneHolds) {
  EventLoop loop(EventLoop::Clock::Virtual);
  loop.install();
  bool done = false;
  DispatchQueue::main().after(300ms, [&] { done = true; });
  DispatchQueue::main().after(600ms, [] {});
  EXPECT_TRUE(runMainQueueUntil([&] { return done; }, 1s));
  // Time stays where the condition became true, so the 600 ms timer is still pending.
  EXPECT_EQ(loop.now(), 300ms);
  EXPECT_EQ(loop.pendingTimerCount(), 1u);
}

TEST(MainQueueWait, WaitsForWorkFinishedOnAnotherThread) {
  EventLoop loop(EventLoop::Clock::Real);
  loop.install();
  bool done = false;
  // The worker only posts; done is written on the waiting thread and can be a plain bool.
  std::thread worker([&] { DispatchQueue::main().async([&] { done = true; }); });
  EXPECT_TRUE(runMainQueueUntil([&] { return done; }, 5s));
  worker.join();
}

TEST(MainQueueWait, WithoutABackendOnlyAsks) {
  // With nothing to run, the condition's own answer is the result.
  EXPECT_FALSE(runMainQueueUntil([] { return false; }, 1s));
  EXPECT_TRUE(runMainQueueUntil([] { return true; }, 1s));
}
