/*
 * Runs the desktop application loop twice in the test process, once until its set time is over and
 * once until a SIGTERM arrives. Each run must return 0 and must have called its termination
 * callback. The window is made inside the launch callback, and the shared application is reset at
 * the end because it outlives a run.
 */
#include "platform/desktop/DesktopApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::desktop::DesktopRunOptions;

namespace {

std::shared_ptr<platform::ui::Window> showWindow() {
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect(0, 0, 375, 667));
  window->setBackgroundColor(platform::ui::Color::rgb(255, 128, 0));
  window->makeKeyAndVisible();
  return window;
}

TEST(DesktopApplicationTest, RunsTheKeyWindowForItsTimeWithScreenshotsAndTerminates) {
  DesktopRunOptions options;
  // 1500 ms has room for three intervals of 400 ms, at 400, 800 and 1200. The checks name just the
  // first and the last picture, so the exact number may vary.
  options.runFor = 1500ms;
  options.screenshotDirectory = fs::path(QV_BINARY_DIR) / "screenshots" / "application";
  options.screenshotInterval = 400ms;
  // Pictures of an earlier run would satisfy the checks below without this run writing one.
  fs::remove_all(*options.screenshotDirectory);
  std::shared_ptr<platform::ui::Window> window;
  bool terminated = false;
  const int status = platform::desktop::runApplication(
      options, [&] { window = showWindow(); }, [&] { terminated = true; });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(terminated);
  EXPECT_TRUE(fs::exists(*options.screenshotDirectory / "screen-000.png"));
  EXPECT_TRUE(fs::exists(*options.screenshotDirectory / "screen-last.png"));
  platform::ui::Application::shared().reset();
}

TEST(DesktopApplicationTest, SigtermEndsTheLoopThroughTermination) {
  bool terminated = false;
  std::shared_ptr<platform::ui::Window> window;
  const int status = platform::desktop::runApplication(
      DesktopRunOptions{},
      [&] {
        window = showWindow();
        // Sent from the main queue 100 ms after launch, so the signal meets a loop that is already
        // running.
        platform::DispatchQueue::main().after(100ms, [] { ::kill(::getpid(), SIGTERM); });
      },
      [&] { terminated = true; });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(terminated);
  platform::ui::Application::shared().reset();
}

}  // namespace
