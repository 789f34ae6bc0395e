#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Dispatch.h"
#include "tools/desktop-driver/DesktopDriver.h"

// The steps of the demo, in the client's window: the tab bar, each tab clicked, a game opened by its play
// link and closed again, the login screen opened from the "我的" page's login link, with a screenshot of
// each. A step that does not happen is reported on standard error, the later steps are left out and the
// application ends: the tour has failed.
class DemoTour {
 public:
  explicit DemoTour(DesktopDriver& driver) : driver_(driver) {}

  // Runs the steps. When all are done the client runs on, and with `endAfter` ends that long after them.
  void run(std::optional<platform::Duration> endAfter);

  bool failed() const { return failedStep_.has_value(); }
  // "4 of 4 steps done", "the game step failed after 2 of 4 steps" or "stopped after 1 of 4 steps".
  std::string summary() const;

 private:
  bool tabBar();
  bool tabs();
  bool game();
  bool login();
  bool selectTab(size_t index);
  // Lets the loop run until the script answers true in the frontmost page.
  bool waitForScript(const std::string& what, const std::string& script);
  void step(const std::string& name, const std::function<bool(DemoTour&)>& body);

  DesktopDriver& driver_;
  size_t done_ = 0;
  std::optional<std::string> failedStep_;
  platform::Timer end_;
};
