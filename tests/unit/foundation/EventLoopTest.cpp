/*
 * Drives an EventLoop by hand and checks what DispatchQueue tasks and timers do under virtual and
 * real time. An installed loop receives the posts made through the static queues and holds
 * main-queue work until the test drains, advances or runs it. With the virtual clock, advance
 * covers long delays without real waiting.
 */
#include "platform/foundation/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::EventLoop;

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { loop.install(); }
  EventLoop loop{EventLoop::Clock::Virtual};
};

TEST_F(EventLoopTest, AsyncRunsOnlyWhenDrainedAndInOrder) {
  std::vector<int> order;
  DispatchQueue::main().async([&] {
    order.push_back(1);
    // Posted while 2 is already queued, so it lands behind it. The same drain must still run it,
    // giving 1, 2, 3.
    DispatchQueue::main().async([&] { order.push_back(3); });
  });
  DispatchQueue::main().async([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  loop.drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventLoopTest, DelaysFireInTimeOrderUnderVirtualTime) {
  std::vector<std::string> fired;
  DispatchQueue::main().after(500ms, [&] { fired.push_back("b"); });
  DispatchQueue::main().after(100ms, [&] { fired.push_back("a"); });
  auto cancelled = DispatchQueue::main().after(200ms, [&] { fired.push_back("x"); });
  cancelled.cancel();
  // Stops 1 ms short of "b". The next step reaches exactly 500 ms, where a timer counts as due.
  loop.advance(499ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
  loop.advance(1ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(loop.now(), 500ms);
}

TEST_F(EventLoopTest, RepeatingTimerOnGlobalQueueRunsOffTheMainThreadUntilCancelled) {
  std::atomic<int> ticks{0};
  // Starts true and can only be cleared, so one tick on the main thread is enough to fail the
  // test.
  std::atomic<bool> offMain{true};
  platform::Timer timer;
  // The first tick is due at 0 and the others a second apart, so the third, at 2 s, cancels and
  // the remaining 8 s add none.
  timer = DispatchQueue::global().repeating(0ms, 1s, [&] {
    if (platform::isMainThread()) offMain = false;
    if (++ticks == 3) timer.cancel();
  });
  loop.advance(10s);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(offMain);
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(EventLoopTest, GlobalWorkPostingBackToMainIsDrained) {
  bool onMain = false;
  DispatchQueue::global().async(
      [&] { DispatchQueue::main().async([&] { onMain = platform::isMainThread(); }); });
  // The main task does not exist until the global one has run, so drain must wait for the pool as
  // well.
  loop.drain();
  EXPECT_TRUE(onMain);
}

TEST_F(EventLoopTest, RunUntilWakesForWorkFromAnotherThread) {
  bool done = false;
  // This post may wake the loop without making the condition true; runUntil must then keep
  // waiting.
  std::thread other([] { DispatchQueue::main().async([] {}); });
  std::thread poster([&] { DispatchQueue::main().async([&] { done = true; }); });
  EXPECT_TRUE(loop.runUntil([&] { return done; }, 5s));
  other.join();
  poster.join();
}

TEST_F(EventLoopTest, RunUntilGivesUpAfterItsLimit) {
  EXPECT_FALSE(loop.runUntil([] { return false; }, 20ms));
}

TEST(EventLoopRealTime, RunForEndsAndFiresTimers) {
  EventLoop loop(EventLoop::Clock::Real);
  loop.install();
  int fired = 0;
  DispatchQueue::main().after(1ms, [&] { ++fired; });
  loop.runFor(30ms);
  EXPECT_EQ(fired, 1);
}

TEST(EventLoopUninstalled, PostsAreDroppedAfterTheLoopIsGone) {
  {
    EventLoop loop(EventLoop::Clock::Virtual);
    loop.install();
  }
  // With the loop destroyed, the task must neither run inline nor be kept.
  DispatchQueue::main().async([] { FAIL() << "ran without a loop"; });
  // Without a loop no thread counts as the main one, not even the thread that installed it.
  EXPECT_FALSE(platform::isMainThread());
}
