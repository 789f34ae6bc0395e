// The client in its desktop window under a window manager, against the local portal: the window minimised
// or hidden puts the application in the background, where its keep-alive loop plays (into fakesink); shown
// again it is in the foreground and the loop stops.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/DesktopClient.h"
#include "client/AppDelegate/AppDelegate.h"
#include "client/AppDelegate/BackgroundPlayer.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "tests/support/RecordingPortal.h"
#include "tools/desktop-driver/DesktopDriver.h"

namespace fs = std::filesystem;
using platform::ui::Application;

namespace {

// A missing delegate, a delegate of another class and a missing player all read as "not playing",
// so this can be polled at any moment of the launch.
bool loopPlays() {
  auto delegate = std::dynamic_pointer_cast<AppDelegate>(Application::shared().delegate());
  return delegate && delegate->player() && delegate->player()->isPlaying();
}

bool inBackground() {
  return Application::shared().state() == Application::State::Background;
}

// The window manager runs and has framed the window: it hears the window's requests from now on.
bool managed(GtkWidget* window) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  // A widget has no GdkWindow until it is realized; the caller's wait then simply asks again.
  if (!gdk) return false;
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk, &frame);
  // The frame extents take in the window manager's borders, the window's own width does not: 1002
  // against 1000 means framed, equal widths mean no frame yet.
  return frame.width > gdk_window_get_width(gdk);
}

// One way out of the foreground paired with the step that undoes it; `how` only labels traces and
// waits.
struct Away {
  const char* how;
  std::function<void(GtkWindow*)> leave;
  std::function<void(GtkWindow*)> back;
};

class BackgroundE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (scripts/with-xvfb.sh)";
    if (!std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "needs scripts/with-keyring.sh";
    std::string pattern = (fs::temp_directory_path() / "qv-background-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the mutable string.
    scratch = mkdtemp(pattern.data());
    portal = std::make_unique<RecordingPortal>(scratch / "portal");
    ASSERT_TRUE(portal->server().start());
    const auto file = scratch / "qv-config.json";
    portal->writeClientSettings(file);
    ASSERT_TRUE(QVConst::load(file));
    ::setenv("QV_AUDIO_SINK", "fakesink", 1);
  }

  void TearDown() override {
    // The portal's directory lies inside the scratch directory, so the portal goes first.
    portal.reset();
    std::error_code ignored;
    // TearDown runs after a skip in SetUp too, and then no directory was made.
    if (!scratch.empty()) fs::remove_all(scratch, ignored);
  }

  fs::path scratch;
  std::unique_ptr<RecordingPortal> portal;
};

TEST_F(BackgroundE2E, MinimisedOrHiddenTheWindowPlaysTheLoopAndShownAgainStopsIt) {
  const auto shots = fs::path(QV_BINARY_DIR) / "screenshots" / "e2e" / "Background";
  fs::remove_all(shots);
  DesktopDriver driver(shots, [](const std::string& what) { ADD_FAILURE() << what; });
  const Away ways[] = {
      {"minimised", [](GtkWindow* w) { gtk_window_iconify(w); },
       [](GtkWindow* w) { gtk_window_deiconify(w); }},
      {"hidden", [](GtkWindow* w) { gtk_widget_hide(GTK_WIDGET(w)); },
       [](GtkWindow* w) { gtk_widget_show(GTK_WIDGET(w)); }},
  };
  GtkWindow* window = nullptr;
  bool started = false;
  platform::desktop::DesktopRunOptions run;
  run.windowShown = [&](platform::desktop::DesktopWindow& shown) {
    driver.attach(shown);
    window = GTK_WINDOW(shown.widget());
    // The window can be shown again during the run, as the hidden way does. Each showing attaches
    // the driver afresh, but exchange returns false only the first time, so the steps are queued
    // once.
    if (std::exchange(started, true)) return;
    // Queued so that this callback returns before the steps begin to wait. The captured locals
    // outlive the steps because the run below blocks until the driver quits.
    platform::DispatchQueue::main().async([&] {
      if (!driver.waitFor("the window manager to take the window",
                          [&] { return managed(GTK_WIDGET(window)); }) ||
          !driver.waitFor("the tab bar", [&] { return driver.tabBar() && driver.showsPage("/"); })) {
        // Without this the main loop would go on after a failed wait and the test would not end.
        driver.quit();
        return;
      }
      driver.shot("foreground");
      // Each way twice: the loop starts again at the next entry into the background.
      for (const auto& way : ways) {
        for (int time = 0; time < 2; ++time) {
          SCOPED_TRACE(std::string(way.how) + " " + std::to_string(time + 1));
          // Each round has to begin with the loop stopped, else one left playing would pass for a
          // new start.
          EXPECT_FALSE(loopPlays());
          way.leave(window);
          // Both must hold at the same moment: the state alone could change before the player
          // starts.
          EXPECT_TRUE(driver.waitFor(std::string("the loop while ") + way.how,
                                     [] { return inBackground() && loopPlays(); }));
          way.back(window);
          EXPECT_TRUE(driver.waitFor("the loop to stop in the foreground",
                                     [] { return !inBackground() && !loopPlays(); }));
        }
      }
      driver.shot("foreground-again");
      driver.quit();
    });
  };
  EXPECT_EQ(app::runDesktopApplication(run), 0);
}

}  // namespace
