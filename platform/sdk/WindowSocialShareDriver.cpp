/*
 * Puts the share panel over the frontmost screen and hands shares to other applications by
 * address, answering each request through its callback. A share resolves the platform to an
 * application entry, probes for that application, and only then opens the share address. The
 * driver keeps no state of its own, so whatever a later answer needs travels inside the callback.
 */
#include "platform/sdk/WindowSocialShareDriver.h"

#include "platform/foundation/Log.h"
#include "platform/sdk/ShareError.h"
#include "platform/sdk/SharePanelController.h"
#include "platform/sdk/SharePlatformApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"

namespace platform::sdk {

void WindowSocialShareDriver::presentSharePanel(
    const SharePanel& panel, std::function<void(std::optional<SharePlatformType>)> picked) {
  auto window = ui::Application::shared().keyWindow();
  // The walk follows the chain of presented screens to its end: if the root presents A and A
  // presents B, the panel goes on B. Without a window or a root controller top stays null.
  auto top = window ? window->rootViewController() : nullptr;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  if (!top) {
    debugLog("share sdk: no screen to show the share panel on");
    picked(std::nullopt);
    return;
  }
  // A panel that could not be shown goes at once, which answers it as cancelled.
  top->presentViewController(std::make_shared<SharePanelController>(panel, std::move(picked)), true);
}

void WindowSocialShareDriver::share(SharePlatformType platform, const ShareWebPage& page,
                                    const std::shared_ptr<ui::ViewController>&,
                                    std::function<void(Result<ShareResponse>)> done) {
  const auto app = SharePlatformApp::forPlatform(platform);
  if (!app) {
    done(shareError(share_error::kNotSupported, "不支持分享到该平台"));
    return;
  }
  auto& opener = ui::Application::shared().urlOpener();
  // Probing first lets a missing application be reported as kNotInstalled, apart from an open that
  // fails, which becomes kPlatformFailure.
  if (!opener.canOpenURL(app->probeAddress())) {
    done(shareError(share_error::kNotInstalled, "请先安装" + app->name));
    return;
  }
  // The callback and the name move into the lambda because app is a local and the opener may
  // answer after this function has returned.
  opener.openURL(app->shareAddress(page), [done = std::move(done), name = app->name](bool opened) {
    if (opened) {
      // Success here means only that the opener reported the address opened; whether the user
      // completed the share is not known.
      done(ShareResponse{"handed to " + name, ""});
    } else {
      done(shareError(share_error::kPlatformFailure, "无法打开" + name));
    }
  });
}

void WindowSocialShareDriver::requestUserProfile(SharePlatformType platform,
                                                 const std::shared_ptr<ui::ViewController>&,
                                                 std::function<void(Result<UserProfile>)> done) {
  const auto app = SharePlatformApp::forPlatform(platform);
  const std::string message = "暂不支持" + (app ? app->name : std::string("该平台")) + "登录";
  // The window says it itself, as a platform's own sign-in screens would: the screen that asked shows
  // nothing for a failed sign-in.
  ui::WindowHud::shared().showToast(message);
  done(shareError(share_error::kNotSupported, message));
}

}  // namespace platform::sdk
