/*
 * Checks which toast, if any, follows a report from the network monitor, and that failing requests
 * at start-up add no alert to it. A test launches the app through the shared fixture, feeds a
 * status into the scripted monitor and then reads the toast history of the shared window HUD. That
 * history adds up over a test, so going through several statuses needs a reset in between.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "platform/net/NetworkReachability.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"

using platform::NetworkReachabilityStatus;

class NetworkToastTest : public AppTest {};

TEST_F(NetworkToastTest, LostOrUnknownNetworkShowsAToastOthersNothing) {
  struct Case {
    NetworkReachabilityStatus status;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {NetworkReachabilityStatus::NotReachable, {"无网络,请检查您的网络!"}},
      {NetworkReachabilityStatus::Unknown, {"未知网络,请检查您的网络!"}},
      {NetworkReachabilityStatus::ReachableViaWWAN, {}},
      {NetworkReachabilityStatus::ReachableViaWiFi, {}},
  };
  launch();
  loop.drain();
  for (const auto& c : cases) {
    // A fresh monitor for each case, so that every report is a change.
    SCOPED_TRACE(static_cast<int>(c.status));
    monitor = std::make_shared<platform::ScriptedNetworkMonitor>();
    // The app was launched with the fixture's monitor, so the toast also depends on its reaction
    // carrying over to the replacement installed here.
    platform::NetworkReachability::installSharedMonitor(monitor);
    // Without this the Unknown case would find two toasts, the NotReachable one first, where it
    // expects one.
    platform::ui::WindowHud::shared().reset();
    monitor->setStatus(c.status);
    loop.drain();
    EXPECT_EQ(platform::ui::WindowHud::shared().toastHistory(), c.toasts);
  }
}

TEST_F(NetworkToastTest, ALaunchWithoutNetworkShowsTheToastAndNoAlert) {
  launch();
  monitor->setStatus(NetworkReachabilityStatus::NotReachable);
  // The requests fail for the same reason the monitor reports, which is where a toast and an alert
  // could both appear.
  answerAll([](const SentRequest&) {
    return platform::ScriptedReply::failure(platform::url_error::kNotConnectedToInternet);
  });
  EXPECT_EQ(platform::ui::WindowHud::shared().toastHistory(),
            std::vector<std::string>{"无网络,请检查您的网络!"});
  EXPECT_EQ(delegate->window()->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(NetworkToastTest, AMonitorThatCannotTellAtStartShowsTheUnknownToast) {
  launch();
  monitor->setStatus(NetworkReachabilityStatus::Unknown);
  loop.drain();
  EXPECT_EQ(platform::ui::WindowHud::shared().toastHistory(),
            std::vector<std::string>{"未知网络,请检查您的网络!"});
  // A change to WiFi has no message of its own, so the history keeps its single entry.
  monitor->setStatus(NetworkReachabilityStatus::ReachableViaWiFi);
  loop.drain();
  EXPECT_EQ(platform::ui::WindowHud::shared().toastHistory().size(), 1u);
}
