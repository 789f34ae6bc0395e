/*
 * Runs DispatchQueue tasks and timers on GLib's default main context and checks their order,
 * thread, delay and cancellation. The fixture installs a backend, the tests post through the
 * static queues, and main-queue work waits until the test thread iterates the context. Main-queue
 * tasks therefore run on the test's own thread and may write plain locals, while flags written on
 * pool threads are atomic. The last test manages the backend's lifetime itself, to see what its
 * destruction does to queued work.
 */
#include "platform/desktop/GlibDispatchBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::desktop::GlibDispatchBackend;

namespace {

class GlibDispatchBackendTest : public ::testing::Test {
 protected:
  // The backend is in place before a test body posts anything, since the static queues need an
  // installed one.
  GlibDispatchBackendTest() { backend.install(); }
  // The 10 s limit only bounds a failing run; a passing one returns as soon as done holds.
  bool runUntil(const std::function<bool()>& done) { return platform::runMainQueueUntil(done, 10s); }

  GlibDispatchBackend backend;
};

TEST_F(GlibDispatchBackendTest, MainTasksRunInOrderOnTheMainThreadWhenTheContextIsIterated) {
  std::vector<int> order;
  bool onMain = true;
  for (int i = 0; i < 5; ++i) {
    // i is copied because the loop has moved on by the time the task runs.
    DispatchQueue::main().async([&, i] {
      onMain = onMain && platform::isMainThread();
      order.push_back(i);
    });
  }
  // Posting from the main thread must queue the task, not run it inline.
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(runUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(onMain);
}

TEST_F(GlibDispatchBackendTest, GlobalTasksRunOffTheMainThreadAndCanPostBack) {
  std::atomic<bool> offMain{false};
  bool back = false;
  DispatchQueue::global().async([&] {
    // offMain is written before the task posts back, so once back is true it holds its final
    // value.
    offMain = !platform::isMainThread() && DispatchQueue::global().isCurrent();
    DispatchQueue::main().async([&] { back = true; });
  });
  ASSERT_TRUE(runUntil([&] { return back; }));
  EXPECT_TRUE(offMain);
}

TEST_F(GlibDispatchBackendTest, TimersFireInDelayOrderAndACancelledOneNever) {
  using Clock = std::chrono::steady_clock;
  struct Scheduled {
    Clock::time_point earliest, latest;  // the deadline lies between these: the call itself takes time
    Clock::time_point fired{};
  };
  std::vector<int> fired;
  Scheduled late, early;
  auto schedule = [&](Scheduled& s, std::chrono::milliseconds delay, int tag) {
    s.earliest = Clock::now() + delay;
    // The capture of s refers to the caller's Scheduled, so the task can still write it after this
    // lambda has returned. tag is a parameter that is gone by then and must be copied.
    auto timer = DispatchQueue::main().after(delay, [&, tag] {
      s.fired = Clock::now();
      fired.push_back(tag);
    });
    s.latest = Clock::now() + delay;
    return timer;
  };
  // The returned timer is dropped here, yet its task must still fire: losing the handle does not
  // cancel.
  schedule(late, 20ms, 2);
  auto cancelled = DispatchQueue::main().after(5ms, [&] { fired.push_back(0); });
  schedule(early, 1ms, 1);
  cancelled.cancel();
  ASSERT_TRUE(runUntil([&] { return fired.size() == 2; }));
  // The wait above can end before a wrongly surviving timer shows itself. Running another 30 ms
  // gives tag 0 its chance to appear, and the size is then checked again.
  bool later = false;
  DispatchQueue::main().after(30ms, [&] { later = true; });
  ASSERT_TRUE(runUntil([&] { return later; }));
  ASSERT_EQ(fired.size(), 2u);
  // A timer may fire late but not before its delay has passed.
  EXPECT_GE(early.fired, early.earliest);
  EXPECT_GE(late.fired, late.earliest);
  // On a loaded machine scheduling can take longer than the gap between the delays; only deadlines that
  // are certainly apart fix the order.
  if (early.latest < late.earliest) EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(GlibDispatchBackendTest, ARepeatingTimerFiresUntilCancelledFromItsOwnTask) {
  int count = 0;
  // Declared ahead of the assignment so that the task can reach its own handle. The task cannot
  // run before the assignment is finished, because the context is first iterated below.
  platform::Timer timer;
  timer = DispatchQueue::main().repeating(1ms, 1ms, [&] {
    if (++count == 3) timer.cancel();
  });
  bool after = false;
  ASSERT_TRUE(runUntil([&] { return count == 3; }));
  // 20 ms is many periods of the 1 ms timer, so a cancel that failed would push count past 3.
  DispatchQueue::main().after(20ms, [&] { after = true; });
  ASSERT_TRUE(runUntil([&] { return after; }));
  EXPECT_EQ(count, 3);
}

TEST_F(GlibDispatchBackendTest, AGlobalTimerRunsOnThePool) {
  std::atomic<bool> ran{false};
  std::atomic<bool> offMain{false};
  DispatchQueue::global().after(1ms, [&] {
    offMain = !platform::isMainThread();
    // Set last, so that a true ran means offMain is already decided.
    ran = true;
  });
  ASSERT_TRUE(runUntil([&] { return ran.load(); }));
  EXPECT_TRUE(offMain);
}

TEST_F(GlibDispatchBackendTest, ATaskWaitingInANestedLoopLetsTheTasksReadyAfterItRun) {
  std::vector<std::string> order;
  bool waited = false;
  DispatchQueue::main().async([&] {
    order.push_back("waits");
    // The nested wait ends at size 3: "waits" plus the two tasks posted below. "done" then makes
    // 4, which ends the outer wait.
    waited = platform::runMainQueueUntil([&] { return order.size() == 3; }, 5s);
    order.push_back("done");
  });
  DispatchQueue::main().async([&] { order.push_back("second"); });
  DispatchQueue::main().async([&] { order.push_back("third"); });
  ASSERT_TRUE(runUntil([&] { return order.size() == 4; }));
  EXPECT_TRUE(waited);
  EXPECT_EQ(order, (std::vector<std::string>{"waits", "second", "third", "done"}));
}

TEST_F(GlibDispatchBackendTest, ATaskThatPostsItselfAgainWaitsForTheNextTurn) {
  int runs = 0;
  // Each run posts the next, so a turn that also ran newly posted work would not end.
  std::function<void()> again = [&] {
    ++runs;
    DispatchQueue::main().async(again);
  };
  DispatchQueue::main().async(again);
  // One turn of the loop runs what was ready when it began, not what that posted.
  g_main_context_iteration(g_main_context_default(), FALSE);
  EXPECT_EQ(runs, 1);
  g_main_context_iteration(g_main_context_default(), FALSE);
  EXPECT_EQ(runs, 2);
}

TEST_F(GlibDispatchBackendTest, RunMainUntilGivesUpAtTheLimit) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::runMainQueueUntil([] { return false; }, 30ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST(GlibDispatchBackendLifetimeTest, GlobalTasksPostedBeforeDestructionHaveRunWhenItReturns) {
  std::atomic<int> done{0};
  {
    GlibDispatchBackend backend(2);
    backend.install();
    for (int i = 0; i < 8; ++i) DispatchQueue::global().async([&] { ++done; });
  }
  // Leaving the block destroys the backend, so a count of 8 requires the destructor to let queued
  // global tasks finish.
  EXPECT_EQ(done.load(), 8);
  // Starts true and is cleared by the task, so it catches a post that runs inline when no backend
  // is left.
  bool dropped = true;
  DispatchQueue::main().async([&] { dropped = false; });
  EXPECT_TRUE(dropped);
}

}  // namespace
