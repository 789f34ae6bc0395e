#include "app/DesktopClient.h"

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/ApplicationName.h"
#include "client/AppDelegate/AppDelegate.h"
#include "client/Class/Login/C/VNKLoginScreenRegistration.h"
#include "client/Expand/Category/UIAlertController+QVColor.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileSettingsStore.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/sdk/WindowSocialShareDriver.h"
#include "platform/secret/LibsecretSecureStore.h"
#include "platform/ui/Application.h"

namespace app {

int runDesktopClient(const Options& options) {
  platform::desktop::DesktopRunOptions run;
  if (options.runForSeconds) {
    run.runFor =
        std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(*options.runForSeconds));
  }
  if (const char* dir = std::getenv("QV_SCREENSHOT_DIR"); dir && *dir) run.screenshotDirectory = dir;
  run.addresses = options.addresses;
  // For the benchmarks, which read the moment: the first web view is the home page's. The start-up one ends
  // the client then, the idle one lets it run on.
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("QV_QUIT_AFTER_HOME_LOAD") || set("QV_ANNOUNCE_HOME_LOAD")) {
    run.afterFirstLoad = [] {
      std::puts("home page loaded");
      std::fflush(stdout);
    };
    run.endAfterFirstLoad = set("QV_QUIT_AFTER_HOME_LOAD");
  }
  return runDesktopApplication(run);
}

int runDesktopApplication(const platform::desktop::DesktopRunOptions& run) {
  // GTK titles the window with it.
  g_set_application_name(kApplicationName);
  const auto& bundle = platform::Bundle::main();
  platform::SettingsStore::setStandard(std::make_shared<platform::FileSettingsStore>(
      platform::FileSettingsStore::defaultFile(bundle.identifier())));
  platform::SecureStore::setStandard(std::make_shared<platform::LibsecretSecureStore>());
  UIAlertControllerQVColor::install();
  VNKRegisterLoginScreen();
  platform::sdk::SocialShareManager::defaultManager().setDriver(
      std::make_shared<platform::sdk::WindowSocialShareDriver>());

  auto& application = platform::ui::Application::shared();
  // Handed to the application at launch, so that the application alone keeps it from then on.
  auto delegate = std::make_shared<AppDelegate>();
  auto options = run;
  options.beforeDisplay = [&delegate] { delegate->readDeviceIdentifierAhead(); };
  return platform::desktop::runApplication(
      options,
      [&] {
        application.setDelegate(std::move(delegate));
        application.finishLaunching();
      },
      [&] {
        application.terminate();
        // The window and its web views go while the loop that serves them is still there.
        application.setDelegate(nullptr);
      });
}

}  // namespace app
