#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Dispatch.h"
#include "tools/desktop-driver/DesktopDriver.h"

// The steps of the demo, in the client's window: the tab bar, each tab clicked, a game opened by its play
// link and closed again, the login screen opened from the "我的" page's login link, with a screenshot of
// each. A step that does not happen is reported on standard error and the tour goes on with the next; the
// client keeps running either way.
class DemoTour {
 public:
  explicit DemoTour(DesktopDriver& driver) : driver_(driver) {}

  // Runs the steps, then, with `endAfter`, ends the application that long after them.
  void run(std::optional<platform::Duration> endAfter);

 private:
  bool tabBar();
  bool tabs();
  bool game();
  bool login();
  bool selectTab(size_t index);
  void step(const std::string& name, const std::function<bool(DemoTour&)>& body);

  DesktopDriver& driver_;
  platform::Timer end_;
};
